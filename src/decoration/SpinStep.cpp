/*
 * Applies one frame's turn to a transform, keeping the last step for reuse.
 */
#include "decoration/SpinStep.h"

#include "platform/core/Transform.h"

namespace game {

void SpinStep::turn(rp::Transform& t, glm::vec3 unitAxis, float degrees) {
    if (degrees == 0.0f) return;
    if (degrees != degrees_ || unitAxis != axis_) {
        step_ = glm::angleAxis(glm::radians(degrees), unitAxis);
        degrees_ = degrees;
        axis_ = unitAxis;
    }
    // The step stands on the right, so it turns about the object's own axis; normalizing stops
    // rounding errors from building up over many frames.
    t.setLocalRotation(glm::normalize(t.localRotation() * step_));
}

}  // namespace game
