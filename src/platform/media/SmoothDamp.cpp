#include "platform/media/SmoothDamp.h"

#include <algorithm>

namespace rp {

namespace {

// exp(-omega dt) by its Pade-like polynomial, as every engine's smoothing uses.
float decay(float smoothTime, float dt, float& omega) {
    omega = 2.0f / smoothTime;
    float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega;
    float e = decay(smoothTime, dt, omega);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega;
    float e = decay(smoothTime, dt, omega);
    glm::vec3 change = current - target;
    glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    glm::vec3 out = target + (change + temp) * e;
    // Past the target (the way to it and the way beyond point apart): stop on it.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = glm::vec3(0.0f);
    }
    return out;
}

}  // namespace rp
