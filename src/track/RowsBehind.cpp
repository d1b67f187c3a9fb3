/*
 * Puts the whole stretch away when a collider tagged Player leaves the trigger; others are
 * ignored.
 */
#include "track/RowsBehind.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "track/HurdlesOnPath.h"

namespace game {

void RowsBehind::OnTriggerExit(rp::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    stretch->HurdlesOff();
}

}  // namespace game
