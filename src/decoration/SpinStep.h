#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rp {
class Transform;
}

namespace game {

// One frame's turn about an axis of the object's own frame. The turn is worked out again
// only when the angle or the axis changes, which at a steady frame rate and speed is
// never, so a spinning coin costs one product a frame. No angle (a paused game) leaves
// the rotation untouched.
class SpinStep {
public:
    void turn(rp::Transform& t, glm::vec3 unitAxis, float degrees);

private:
    glm::vec3 axis_{0.0f};
    float degrees_ = 0;
    glm::quat step_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
