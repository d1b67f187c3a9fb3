#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {

class SceneObject;

// A follow camera rig: late in each frame it carries its own object to the follow
// target plus `offset` (turned with the target's heading, so the view stays behind a
// runner through turns), smoothed by `damping` seconds, and turns it to frame the
// look-at target. A noise stage then shakes the pose: gradient noise over time scaled by
// frequencyGain, of size amplitudeGain times the noise profile; amplitude 0 is the
// smoothed pose exactly. Everything runs on scaled time and is deterministic. Without a
// follow target the rig stays where it is; without a look-at target it keeps its
// rotation.
class FollowRig : public Behaviour {
public:
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    glm::vec3 offset{0.0f, 3.0f, -6.0f};
    glm::vec3 lookAtOffset{0.0f, 1.0f, 0.0f};
    bool offsetInTargetHeading = true;
    float damping = 0.2f;  // smoothing time in seconds; 0 follows rigidly

    float amplitudeGain = 0;
    float frequencyGain = 1;
    // The noise profile at gain 1: metres along the rig's own axes, degrees of pitch,
    // yaw and roll, and cycles per second.
    glm::vec3 positionNoise{0.12f, 0.12f, 0.05f};
    glm::vec3 rotationNoise{1.2f, 1.2f, 0.6f};
    float noiseFrequency = 2.5f;

    // The pose before noise.
    glm::vec3 basePosition() const { return basePosition_; }
    glm::quat baseRotation() const { return baseRotation_; }
    // Jumps to the followed pose at once (at the next late step).
    void snap() { placed_ = false; }

    void LateUpdate() override;

private:
    glm::vec3 desiredPosition() const;

    glm::vec3 basePosition_{0.0f};
    glm::quat baseRotation_{1, 0, 0, 0};
    glm::vec3 velocity_{0.0f};
    float noiseTime_ = 0;
    bool placed_ = false;
};

}  // namespace rp
