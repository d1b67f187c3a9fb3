#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Scenery that must be whole again when its patch comes back from the pool: switched
// back on as the patch is put away.
class RecoverJungle : public rp::Behaviour {
public:
    std::vector<rp::Ref<rp::SceneObject>> patchesNotDisable;

    void OnDeactivate() override;
};

}  // namespace game
