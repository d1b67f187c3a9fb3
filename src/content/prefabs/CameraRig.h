#pragma once
#include <glm/glm.hpp>

namespace rp {
class Camera;
class FollowRig;
class SceneObject;
class World;
}  // namespace rp

namespace game {
class CineMachineShake;
}

namespace content {

struct CameraRigTunables {
    glm::vec3 offset{0.0f, 4.0f, -7.2f};       // behind and above her, turned with her heading
    glm::vec3 lookAtOffset{0.0f, 1.2f, 8.0f};  // in her own frame
    float damping = 0.12f;
    float fieldOfView = 62.0f;
    // Fog runs from 30% to 95% of the far clip: the road that appears ahead (100 m and
    // more in front of her) comes up out of the haze.
    float farClip = 170.0f;
    float noiseFrequency = 3.0f;
};

struct CameraRig {
    rp::SceneObject* object = nullptr;
    rp::Camera* camera = nullptr;
    rp::FollowRig* rig = nullptr;
    game::CineMachineShake* shake = nullptr;
};

// The main camera on a follow rig with the hit shake at full strength, following nothing
// yet, standing at `t.offset`.
CameraRig buildFollowCamera(rp::World& w, glm::vec4 sky, const CameraRigTunables& t = {});

// The follow camera filming the wife from behind, its shake reduced as the player prefers.
CameraRig buildCameraRig(rp::World& w, rp::SceneObject& wife, glm::vec4 sky, const CameraRigTunables& t = {});

}  // namespace content
