/*
 * Chooses a branch by looking for Dead first and for Target only when neither side is dead. A
 * single dead branch yields the other one as it stands.
 */
#include "track/Target.h"

#include "platform/core/SceneObject.h"
#include "track/Dead.h"
#include "track/Need.h"

namespace game {

namespace {

template <class T>
bool carries(const rp::Ref<rp::SceneObject>& o) {
    return o && o->get<T>() != nullptr;
}

}  // namespace

rp::Ref<rp::SceneObject> Target::TargetOnRevive() const {
    bool deadRight = carries<Dead>(rightTarget);
    bool deadLeft = carries<Dead>(leftTarget);
    // Both branches are closed, so the left branch of the waypoint ahead is used, which needs
    // forwardTarget to carry a Target.
    if (deadRight && deadLeft) return need<Target>(*forwardTarget).leftTarget;
    if (deadRight) return leftTarget;
    if (deadLeft) return rightTarget;
    // The right branch wins when both are open.
    if (carries<Target>(rightTarget)) return rightTarget;
    if (carries<Target>(leftTarget)) return leftTarget;
    return nullptr;
}

}  // namespace game
