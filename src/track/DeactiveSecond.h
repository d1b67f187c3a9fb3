#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

// On a second-last waypoint: the end of the other branch of the same patch.
class DeactiveSecond : public rp::Behaviour {
public:
    rp::Ref<rp::SceneObject> second;

    void DeactiveOther();
};

}  // namespace game
