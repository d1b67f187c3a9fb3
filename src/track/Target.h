#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class PlayerCube;

// A waypoint, wife side: where she runs on from it, and at a junction the first
// waypoints of its two branches.
class Target : public rp::Behaviour {
public:
    rp::Ref<rp::SceneObject> forwardTarget;
    rp::Ref<rp::SceneObject> rightTarget;
    rp::Ref<rp::SceneObject> leftTarget;
    rp::Ref<PlayerCube> playerCube;
    bool assignLeftRightWithForward = false;

    // Where a wife revived after running into a building goes on: a branch that is not
    // marked Dead, or none.
    rp::Ref<rp::SceneObject> TargetOnRevive() const;
};

}  // namespace game
