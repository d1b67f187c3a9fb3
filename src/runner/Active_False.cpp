/*
 * Resolves player once through the GameController instance's playerCube, so both must exist by the
 * first frame.
 */
#include "runner/Active_False.h"

#include "level/GameController.h"
#include "platform/core/SceneObject.h"
#include "runner/PlayerCube.h"

namespace game {

void Active_False::OnFirstFrame() {
    player = rp::Ref<GameController>(GameController::Instance())->playerCube->get<PlayerCube>();
}

}  // namespace game
