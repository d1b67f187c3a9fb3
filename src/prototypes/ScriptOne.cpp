/*
 * Steps the object along its local z, scaled by deltaTime so the frame rate does not change the
 * speed.
 */
#include "prototypes/ScriptOne.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

void ScriptOne::Update() {
    transform().translate({0.0f, 0.0f, forwardMovingSpeed * world().time().deltaTime}, rp::Space::Self);
}

}  // namespace game
