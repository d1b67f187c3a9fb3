#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

// A smoothed follow camera at a fixed offset from its target and a fixed height, so a
// jump never lifts the view.
class CameraController : public rp::Behaviour {
public:
    static constexpr float kHeight = 5.04f;

    rp::Ref<rp::SceneObject> target;
    rp::Ref<rp::SceneObject> camTransform;
    // Camera minus target, taken on the first frame.
    glm::vec3 Offset{0.0f};
    glm::vec3 velocity{0.0f};
    float SmoothTime = 0.3f;

    void OnFirstFrame() override;
    void LateUpdate() override;
};

}  // namespace game
