/*
 * On deactivation, enables the ScriptOne found on the same object, which must therefore have one.
 */
#include "prototypes/ScriptTwo.h"

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "prototypes/ScriptOne.h"

namespace game {

void ScriptTwo::OnDeactivate() {
    rp::Ref<ScriptOne> mover = object().get<ScriptOne>();
    mover->setEnabled(true);
}

}  // namespace game
