#include "platform/nav/NavSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

namespace rp {

NavSystem::~NavSystem() {
    for (auto* a : agents_) a->system_ = nullptr;
}

void NavSystem::add(NavAgent& a) {
    if (a.system_ == this) return;
    a.system_ = this;
    // Agents move in creation order, however often they were switched off and on.
    auto at = std::upper_bound(agents_.begin(), agents_.end(), &a, [](NavAgent* x, NavAgent* y) {
        return x->creationOrder() < y->creationOrder();
    });
    agents_.insert(at, &a);
}

void NavSystem::remove(NavAgent& a) {
    if (a.system_ != this) return;
    a.system_ = nullptr;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

void NavSystem::onAfterUpdate(World& world) {
    const float dt = world.time().deltaTime;
    // Moving objects calls no game code, but walk by index all the same.
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavAgent* a = agents_[i];
        if (a->isActiveAndEnabled() && !a->object().pendingDestroy()) a->advance(dt);
    }
}

}  // namespace rp
