/*
 * Each frame moves the phase `a`, samples the curve there and writes the result to one local
 * coordinate or Euler angle. advancePhase runs first, so the pose shows this frame's phase.
 * `_reached` picks the upward or downward sweep, and both share timeElapsed.
 */
#include "decoration/Animation.h"

#include <algorithm>
#include <cstring>

#include "platform/core/World.h"

namespace game {

void Animation::Update() {
    advancePhase(world().time().deltaTime);
    const float v = curve.Evaluate(a);
    const int i = static_cast<int>(axis);
    if (animationType == AnimationType::Linear) {
        glm::vec3 at = transform().localPosition();
        at[i] = v * height;
        transform().setLocalPosition(at);
    } else {
        turnTo(v * rotationSpeed);
    }
}

void Animation::advancePhase(float dt) {
    // Each end is held for one frame: the frame that reaches it only turns round.
    if (!_reached) {
        const float top = curve.Evaluate(1);
        if (a >= top) {
            _reached = true;
        } else if (timeElapsed < timeForAnimation) {
            // The phase is taken before dt is added. With a duration of 1, steps of 0.25 and the
            // default curve, it goes 0, 0.25, 0.5, 0.75, then 1 through the last branch.
            a = std::clamp(timeElapsed / timeForAnimation, 0.0f, 1.0f);
            timeElapsed += dt;
        } else {
            a = top;
            timeElapsed = 0;
        }
    } else {
        const float bottom = curve.Evaluate(0);
        if (a <= bottom) {
            _reached = false;
        } else if (timeElapsed < timeForAnimation) {
            a = 1 - std::clamp(timeElapsed / timeForAnimation, 0.0f, 1.0f);
            timeElapsed += dt;
        } else {
            a = bottom;
            timeElapsed = 0;
        }
    }
}

// written_ starts as all zeros, which no unit rotation equals, so the first call reads the
// authored angles.
void Animation::turnTo(float degrees) {
    rp::Transform& t = transform();
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bit for bit, as the transform compares
    if (std::memcmp(&t.localRotation(), &written_, sizeof(glm::quat)) != 0) euler_ = t.localEulerAngles();
    euler_[static_cast<int>(axis)] = degrees;
    t.setLocalEulerAngles(euler_);
    // Reads the rotation back as the transform stores it, so the next bitwise test compares like
    // with like.
    written_ = t.localRotation();
}

}  // namespace game
