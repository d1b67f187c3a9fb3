#include "platform/media/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"

namespace rp {

Camera* Camera::mainCamera(World& world) {
    for (Camera* c : world.findAll<Camera>())
        if (c->enabled() && (c->isMain || c->object().compareTag("MainCamera"))) return c;
    return nullptr;
}

glm::mat4 Camera::view() const {
    // The inverse of the unscaled pose, with forward (+z) turned to GL's -z; right stays +x.
    glm::mat4 pose = glm::mat4_cast(transform().rotation());
    pose[3] = glm::vec4(transform().position(), 1.0f);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::projection(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

}  // namespace rp
