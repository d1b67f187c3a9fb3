#include "frontend/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"

namespace rp {

namespace {

// Our forward is +z and right is +x, so a GL look-at (which looks down -z) is mirrored
// in x to keep the right lane on the right of the screen.
glm::mat4 lookAlong(const glm::vec3& eye, const glm::vec3& target) {
    return glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * glm::lookAt(eye, target, glm::vec3(0, 1, 0));
}

ViewSetup fallbackView(World& world, float aspect) {
    glm::vec3 target{0, 1, 4};
    glm::vec3 forward{0, 0, 1};
    for (MeshRenderer* r : world.findAll<MeshRenderer>())
        if (r->shape() == MeshRenderer::Shape::Figure && r->figure) {
            target = r->transform().position() + glm::vec3(0, 1, 0);
            forward = r->transform().forward();
            forward.y = 0;
            forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
            break;
        }
    ViewSetup v;
    v.eye = target - forward * 6.0f + glm::vec3(0, 3.0f, 0);
    v.view = lookAlong(v.eye, target + forward * 4.0f);
    v.farClip = 200.0f;
    v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, v.farClip);
    return v;
}

}  // namespace

ViewSetup cameraView(World& world, float aspect) {
    const Camera* camera = Camera::mainCamera(world);
    if (!camera) return fallbackView(world, aspect);
    ViewSetup v;
    v.view = camera->view();
    v.projection = camera->projection(aspect);
    v.eye = camera->transform().position();
    v.farClip = camera->farClip;
    v.sky = glm::vec3(camera->clearColor);
    return v;
}

}  // namespace rp
