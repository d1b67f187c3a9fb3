#pragma once
#include <glm/glm.hpp>

namespace rp {

// Critically damped smoothing towards a target (the usual closed-form approximation of
// a spring with smoothing time `smoothTime`), with no maximum speed. `velocity` is the
// running velocity, carried by the caller from frame to frame. It never overshoots the
// target: crossing it stops there at rest. A smoothing time below 1e-4 counts as 1e-4;
// dt <= 0 leaves current and velocity as they are.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

}  // namespace rp
