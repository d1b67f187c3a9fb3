#include "runner/CameraController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/media/SmoothDamp.h"

namespace game {

void CameraController::OnFirstFrame() {
    Offset = camTransform->transform.position() - target->transform.position();
}

void CameraController::LateUpdate() {
    glm::vec3 at = target->transform.position();
    glm::vec3 goal{at.x + Offset.x, kHeight, at.z + Offset.z};
    // Read from this object and written to the camera: in use they are one object.
    glm::vec3 next =
        rp::smoothDamp(transform().position(), goal, velocity, SmoothTime, world().time().deltaTime);
    camTransform->transform.setPosition(next);
}

}  // namespace game
