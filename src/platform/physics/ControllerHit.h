#pragma once
#include <glm/glm.hpp>

namespace rp {

class Collider;

// What a character controller bumped into during one move.
struct ControllerHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
};

}  // namespace rp
