#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// Moves its object along its own forward axis at a steady speed.
class ScriptOne : public rp::Behaviour {
public:
    float forwardMovingSpeed = 0.0f;

    void Update() override;
};

}  // namespace game
