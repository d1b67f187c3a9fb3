#include "prototypes/CameraMovement.h"

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"

namespace game {

namespace {

// Flat on the ground and of unit length; a camera looking straight down has no flat
// forward left, and the direction is then zero.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

}  // namespace

void CameraMovement::MovePlayerRelativeToCamera() {
    const rp::Input& input = world().system<rp::Input>();
    const float vertical = input.axis("Vertical");
    const float horizontal = input.axis("Horizontal");
    rp::Ref<rp::Camera> camera = rp::Camera::mainCamera(world());
    const rp::Transform& view = camera->transform();
    // Not scaled by time: a unit a frame.
    transform().translate(vertical * flat(view.forward()) + horizontal * flat(view.right()),
                          rp::Space::World);
}

}  // namespace game
