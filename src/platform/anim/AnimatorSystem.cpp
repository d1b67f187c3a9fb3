/*
 * Holds raw pointers to the registered animators and steps them once per frame. Each animator's
 * system_ pointer marks its registration, and add, remove and both destructors keep it in
 * agreement with the list.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace rp {

// Animators that outlive the system must not call remove on it.
AnimatorSystem::~AnimatorSystem() {
    for (auto* a : animators_) a->system_ = nullptr;
}

void AnimatorSystem::add(Animator& a) {
    if (a.system_ == this) return;
    a.system_ = this;
    animators_.push_back(&a);
}

void AnimatorSystem::remove(Animator& a) {
    std::erase(animators_, &a);
    a.system_ = nullptr;
}

void AnimatorSystem::onAfterUpdate(World& world) {
    const float dt = world.time().deltaTime;
    // A hook may activate or deactivate animators: walk a snapshot of live ones.
    std::vector<Ref<Animator>> snapshot(animators_.begin(), animators_.end());
    for (auto& ref : snapshot) {
        Animator* a = ref.get();
        // A hook run earlier in this pass may have destroyed, unregistered or disabled this one.
        if (!a || !a->system_ || !a->isActiveAndEnabled()) continue;
        world.guard(*a, "Animator", [&] { a->advance(dt); });
    }
}

}  // namespace rp
