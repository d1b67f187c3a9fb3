/*
 * All the conditions must hold together, so a single open screen among those tested, or an
 * unusable pause button, means not in play.
 */
#include "level/PlayScreens.h"

#include "level/GameController.h"
#include "platform/core/SceneObject.h"

namespace game {

bool PlayScreens::inPlay() const {
    const GameController& level = *gameController;
    return !level.gameOver && pauseButton->usable() && !level.pausePanel->activeInHierarchy() &&
           !level.settingPanel->activeInHierarchy() && !revivalPanel->activeInHierarchy() &&
           !level.videoCanvas->activeInHierarchy();
}

}  // namespace game
