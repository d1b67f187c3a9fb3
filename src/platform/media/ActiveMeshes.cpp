#include "platform/media/ActiveMeshes.h"

#include <algorithm>

#include "platform/media/MeshRenderer.h"

namespace rp {

const std::vector<MeshRenderer*>& ActiveMeshes::all() {
    if (!sorted_) {
        // Comings and goings swap places at the back: put the creation order back once
        // per frame rather than once per change.
        std::sort(list_.begin(), list_.end(), [](const MeshRenderer* a, const MeshRenderer* b) {
            return a->creationOrder() < b->creationOrder();
        });
        for (size_t i = 0; i < list_.size(); ++i) list_[i]->slot_.index = i;
        sorted_ = true;
    }
    return list_;
}

void ActiveMeshes::enter(MeshRenderer& r) {
    if (r.slot_.index != MeshRenderer::Slot::kNone) return;
    r.slot_.index = list_.size();
    if (!list_.empty() && list_.back()->creationOrder() > r.creationOrder()) sorted_ = false;
    list_.push_back(&r);
}

void ActiveMeshes::leave(MeshRenderer& r) {
    const size_t i = r.slot_.index;
    if (i == MeshRenderer::Slot::kNone) return;
    r.slot_.index = MeshRenderer::Slot::kNone;
    if (i + 1 != list_.size()) {
        list_[i] = list_.back();
        list_[i]->slot_.index = i;
        sorted_ = false;
    }
    list_.pop_back();
}

}  // namespace rp
