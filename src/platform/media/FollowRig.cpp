/*
 * Moves the rig in two stages: a smoothed base pose follows the targets, then noise is laid over
 * it on the way to the transform. The base pose is kept apart from the transform, so the shake
 * never feeds back into the smoothing.
 */
#include "platform/media/FollowRig.h"

#include <cmath>
#include <glm/gtc/noise.hpp>

#include "platform/core/World.h"
#include "platform/media/SmoothDamp.h"

namespace rp {

namespace {

// Heading of a pose: its rotation about y only.
glm::quat headingOf(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    f.y = 0;
    // A pose facing straight up or down has no heading, so it counts as unturned.
    if (glm::dot(f, f) < 1e-8f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
}

// One smooth channel of noise in about [-1, 1]; each channel reads its own row.
float channel(float t, int row) {
    // Gradient noise is zero at whole-number lattice points; the fractional rows (0.5, 7.81, 15.12
    // and so on) stay clear of them.
    return glm::perlin(glm::vec2(t, 7.31f * static_cast<float>(row) + 0.5f));
}

}  // namespace

glm::vec3 FollowRig::desiredPosition() const {
    const Transform& t = follow->transform;
    glm::vec3 o = offsetInTargetHeading ? headingOf(t.rotation()) * offset : offset;
    return t.position() + o;
}

void FollowRig::LateUpdate() {
    const float dt = world().time().deltaTime;
    // On the first step, or after snap(), the base starts from the object's own pose, which is
    // what remains when a target is not set.
    if (!placed_) {
        basePosition_ = transform().position();
        baseRotation_ = transform().rotation();
    }
    if (!follow.empty()) {
        glm::vec3 goal = desiredPosition();
        if (!placed_ || damping <= 0) {
            basePosition_ = goal;
            velocity_ = glm::vec3(0.0f);
        } else {
            basePosition_ = smoothDamp(basePosition_, goal, velocity_, damping, dt);
        }
    }
    if (!lookAt.empty()) {
        // Aimed from the smoothed position rather than the goal, so the target stays framed while
        // the rig lags.
        glm::vec3 dir = lookAt->transform.position() + lookAtOffset - basePosition_;
        if (glm::dot(dir, dir) > 1e-8f) {
            // A nearly vertical view is almost parallel to y, which could not serve as up.
            glm::vec3 up = std::abs(glm::normalize(dir).y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            baseRotation_ = glm::quatLookAt(-glm::normalize(dir), up);  // quatLookAt looks down -z
        }
    }
    placed_ = true;

    // Runs on even at zero amplitude, so raising the gain joins the noise midway.
    noiseTime_ += dt * noiseFrequency * frequencyGain;
    if (amplitudeGain == 0) {
        transform().setPositionAndRotation(basePosition_, baseRotation_);
        return;
    }
    glm::vec3 shift{channel(noiseTime_, 0), channel(noiseTime_, 1), channel(noiseTime_, 2)};
    glm::vec3 turn{channel(noiseTime_, 3), channel(noiseTime_, 4), channel(noiseTime_, 5)};
    glm::vec3 position = basePosition_ + baseRotation_ * (shift * positionNoise * amplitudeGain);
    glm::quat rotation = baseRotation_ * glm::quat(glm::radians(turn * rotationNoise * amplitudeGain));
    transform().setPositionAndRotation(position, rotation);
}

}  // namespace rp
