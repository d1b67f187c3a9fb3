/*
 * Switches off the other branch's end when a waypoint asks.
 */
#include "track/DeactiveSecond.h"

#include "platform/core/SceneObject.h"

namespace game {

void DeactiveSecond::DeactiveOther() {
    second->setActive(false);
}

}  // namespace game
