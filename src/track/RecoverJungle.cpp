/*
 * Reactivates the listed objects on deactivation, so the next activation finds them on.
 */
#include "track/RecoverJungle.h"

#include "platform/core/SceneObject.h"

namespace game {

void RecoverJungle::OnDeactivate() {
    for (auto& o : patchesNotDisable) o->setActive(true);
}

}  // namespace game
