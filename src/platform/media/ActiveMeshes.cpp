/*
 * Keeps the drawable renderers in a dense list, with a sphere and a stale flag for each at the
 * same index. Every renderer holds its own index, so joining, leaving and marking as moved need no
 * search. Those calls only set flags; the sorting and the recomputing of spheres wait until all()
 * or bounds() is called.
 */
#include "platform/media/ActiveMeshes.h"

#include <algorithm>
#include <numeric>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"

namespace rp {

ActiveMeshes::~ActiveMeshes() {
    // The world may have been given another watcher since, and that one must stay registered.
    if (watching_ && world_.placementWatcher() == this) world_.watchPlacements(nullptr);
}

const std::vector<MeshRenderer*>& ActiveMeshes::all() {
    if (!sorted_) sortByCreation();
    return list_;
}

const std::vector<glm::vec4>& ActiveMeshes::bounds() {
    if (!sorted_) sortByCreation();
    if (!watching_) {
        // Until now no one asked where things lie, and no change was followed.
        watching_ = true;
        world_.watchPlacements(this);
        std::fill(stale_.begin(), stale_.end(), 1);
        anyStale_ = true;
    }
    // Sorting came first, so the spheres returned line up with the list from all().
    if (anyStale_) {
        for (size_t i = 0; i < list_.size(); ++i)
            if (stale_[i]) {
                spheres_[i] = list_[i]->bounds();
                stale_[i] = 0;
            }
        anyStale_ = false;
    }
    return spheres_;
}

void ActiveMeshes::sortByCreation() {
    // Comings and goings swap places at the back: put the creation order back once per
    // frame rather than once per change.
    std::vector<size_t> order(list_.size());
    // order[i] is the old index of the renderer that belongs at i: creation orders 7, 3, 5 give 1,
    // 2, 0.
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return list_[a]->creationOrder() < list_[b]->creationOrder(); });
    std::vector<MeshRenderer*> list(list_.size());
    std::vector<glm::vec4> spheres(list_.size());
    std::vector<uint8_t> stale(list_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        list[i] = list_[order[i]];
        spheres[i] = spheres_[order[i]];
        stale[i] = stale_[order[i]];
        list[i]->slot_.index = i;
    }
    list_.swap(list);
    spheres_.swap(spheres);
    stale_.swap(stale);
    sorted_ = true;
}

void ActiveMeshes::enter(MeshRenderer& r) {
    if (r.slot_.index != MeshRenderer::Slot::kNone) return;
    r.slot_.index = list_.size();
    // Comparing with the last entry is enough: if the list was already out of order, sorted_ is
    // false anyway.
    if (!list_.empty() && list_.back()->creationOrder() > r.creationOrder()) sorted_ = false;
    list_.push_back(&r);
    spheres_.emplace_back(0.0f);
    stale_.push_back(1);
    anyStale_ = true;
}

void ActiveMeshes::leave(MeshRenderer& r) {
    const size_t i = r.slot_.index;
    if (i == MeshRenderer::Slot::kNone) return;
    r.slot_.index = MeshRenderer::Slot::kNone;
    // The last entry fills the gap, so removing B from A, B, C, D leaves A, D, C. Removing the
    // last entry itself disturbs no order.
    if (i + 1 != list_.size()) {
        list_[i] = list_.back();
        spheres_[i] = spheres_.back();
        stale_[i] = stale_.back();
        list_[i]->slot_.index = i;
        sorted_ = false;
    }
    list_.pop_back();
    spheres_.pop_back();
    stale_.pop_back();
}

void ActiveMeshes::placementChanged(MeshRenderer& r) {
    const size_t i = r.slot_.index;
    if (i == MeshRenderer::Slot::kNone) return;
    stale_[i] = 1;
    anyStale_ = true;
}

void ActiveMeshes::placementChanged(SceneObject& top) {
    if (!list_.empty()) markMoved(top);
}

void ActiveMeshes::markMoved(const SceneObject& top) {
    // Renderers outside the list are passed too; placementChanged ignores them by their kNone
    // index.
    for (const auto& b : top.behaviours())
        if (auto* r = dynamic_cast<MeshRenderer*>(b.get())) placementChanged(*r);
    for (const SceneObject* child : top.children()) markMoved(*child);
}

}  // namespace rp
