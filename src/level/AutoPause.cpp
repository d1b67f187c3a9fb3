/*
 * A per-frame poll turns lost focus into a click on the pause button, at once in play or later if
 * the button is not yet usable.
 */
#include "level/AutoPause.h"

#include "level/GameController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game {

void AutoPause::Update() {
    const bool lost = world().system<rp::Input>().focusLost();
    if (screens.inPlay()) {
        if (lost || pending_) screens.pauseButton->Click();
        // Cleared in the same frame, so a remembered loss gives one click.
        pending_ = false;
        return;
    }
    if (screens.gameController->gameOver) {
        pending_ = false;
    } else if (lost && !screens.pauseButton->usable()) {
        pending_ = true;  // play has not begun yet
    }
}

}  // namespace game
