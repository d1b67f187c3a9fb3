#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// A free mover: the "Vertical" and "Horizontal" axes move the object along the main
// camera's forward and right, flattened onto the ground, by whole units a frame.
class CameraMovement : public rp::Behaviour {
public:
    void Update() override { MovePlayerRelativeToCamera(); }

private:
    void MovePlayerRelativeToCamera();
};

}  // namespace game
