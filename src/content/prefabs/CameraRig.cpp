#include "content/prefabs/CameraRig.h"

#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/FollowRig.h"
#include "runner/Active_False.h"
#include "runner/CineMachineShake.h"

namespace content {

CameraRig buildFollowCamera(rp::World& w, glm::vec4 sky, const CameraRigTunables& t) {
    CameraRig out;
    out.object = &w.create("Main Camera");
    out.object->tag = "MainCamera";
    out.camera = &out.object->add<rp::Camera>();
    out.camera->isMain = true;
    out.camera->fieldOfView = t.fieldOfView;
    out.camera->farClip = t.farClip;
    out.camera->clearColor = sky;
    out.rig = &out.object->add<rp::FollowRig>();
    out.rig->offset = t.offset;
    out.rig->damping = t.damping;
    out.rig->noiseFrequency = t.noiseFrequency;
    out.shake = &out.object->add<game::CineMachineShake>();
    // Every camera that shakes keeps to the player's "Less shake" choice.
    out.shake->reducedShake = game::CineMachineShake::ReducedShakePreferred(w);
    out.object->transform.setLocalPosition(t.offset);
    return out;
}

CameraRig buildCameraRig(rp::World& w, rp::SceneObject& wife, glm::vec4 sky, const CameraRigTunables& t) {
    CameraRig out = buildFollowCamera(w, sky, t);
    out.rig->follow = &wife;
    // The rig's look-at offset is in world space; a point that rides ahead of her turns
    // with her instead.
    auto& ahead = w.create("Camera Look", &wife);
    ahead.transform.setLocalPosition(t.lookAtOffset);
    out.rig->lookAt = &ahead;
    out.rig->lookAtOffset = glm::vec3(0.0f);
    out.object->add<game::Active_False>();
    // Placed behind her start from the first frame on.
    out.object->transform.setLocalPosition(wife.transform.position() + t.offset);
    return out;
}

}  // namespace content
