#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {

class SceneObject;

// A picture of a model in the interface: the mesh renderers under `model` (switched off
// or not: a model kept switched off is seen nowhere but here) drawn lit inside the
// object's RectPlacement, turned by `yaw` and `pitch` degrees and fitted to the rect.
class ModelView : public Behaviour {
public:
    Ref<SceneObject> model;
    float yaw = 35.0f;
    float pitch = 20.0f;
};

}  // namespace rp
