#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace game {

// Behind a patch: once the wife's slide detector has passed through, the patch goes
// back into its pool two scaled seconds later, unless it was placed anew meanwhile.
class DisableTrigger : public rp::Behaviour {
public:
    // Carries the Patch to put away.
    rp::Ref<rp::SceneObject> patchToDisable;

    void OnTriggerEnter(rp::Collider& other) override;
    void OnTriggerExit(rp::Collider& other) override;

private:
    rp::Sequence DisablePatch();
};

}  // namespace game
