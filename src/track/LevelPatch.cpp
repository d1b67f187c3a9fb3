#include "track/LevelPatch.h"

#include "platform/core/SceneObject.h"
#include "runner/PlayerCube.h"

namespace game {

// Nothing in code tells the wife which patch she is on: a scene event may.
LevelPatch::LevelPatch() {
    expose("SetActivePatchOfPlayer", &LevelPatch::SetActivePatchOfPlayer);
}

void LevelPatch::ActiveSecondLastPoints() {
    for (auto& point : secoondLastPoints) point->setActive(true);
}

void LevelPatch::SetActivePatchOfPlayer() {
    playerCube->currentLevelPatch = levelPatch;
}

}  // namespace game
