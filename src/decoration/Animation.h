#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Behaviour.h"

namespace game {

// A bob or a swing driven by a curve: the phase sweeps 0 to 1 and back, one sweep every
// `timeForAnimation` seconds, and the curve's value at the phase becomes the local
// coordinate (or Euler angle) on `axis`. It sets that coordinate rather than adding to
// it, so it goes on a node whose rest coordinate is meant to be the curve's.
class Animation : public rp::Behaviour {
public:
    enum class AnimationType { Linear = 0, Rotate = 1 };
    enum class Axis { X_Axis = 0, Y_Axis = 1, Z_Axis = 2 };

    AnimationType animationType = AnimationType::Linear;
    Axis axis = Axis::Y_Axis;
    rp::AnimationCurve curve = rp::AnimationCurve::Linear(0, 0, 1, 1);
    float timeForAnimation = 1;
    float height = 1;          // local position units at a curve value of 1
    float rotationSpeed = 90;  // degrees at a curve value of 1

    void Update() override;

    float phase() const { return a; }
    bool falling() const { return _reached; }

private:
    void advancePhase(float dt);
    void turnTo(float degrees);

    float timeElapsed = 0;
    float a = 0;
    bool _reached = false;

    // The Euler angles last written and the rotation they made: while no one else has
    // turned the object, the other two angles stay exactly as authored instead of being
    // read back out of the rotation (which gives another triple past 90 degrees).
    glm::vec3 euler_{0.0f};
    glm::quat written_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
