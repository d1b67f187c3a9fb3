#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class NavAgent;
class SceneObject;
}  // namespace rp

namespace game {

// Sends the navigation agent beside it to a target once, on its first frame; a target
// that moves later is not followed.
class EnemyMoving : public rp::Behaviour {
public:
    rp::Ref<rp::NavAgent> agent;
    rp::Ref<rp::SceneObject> target;

    void OnFirstFrame() override;
};

}  // namespace game
