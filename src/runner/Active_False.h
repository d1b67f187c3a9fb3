#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class PlayerCube;

// Finds the wife's path follower on its first frame; nothing else acts on it yet.
class Active_False : public rp::Behaviour {
public:
    rp::Ref<rp::SceneObject> objectToF;
    rp::Ref<PlayerCube> player;

    void OnFirstFrame() override;
    void OnBecameInvisible() override {}
};

}  // namespace game
