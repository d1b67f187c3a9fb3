#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace rp {
class SceneObject;
}

namespace game {

class GameController;

// What the level's keys look at to tell where the player is: in play, paused (or in
// the settings over the pause screen), on the revival, the results or in a video.
struct PlayScreens {
    // Its gameOver flag and its pause, settings, result and video screens.
    rp::Ref<GameController> gameController;
    // The play overlay's pause button: pausing by key presses it, so the click and the
    // frozen time are the same as a tap's.
    rp::Ref<rp::Button> pauseButton;
    rp::Ref<rp::SceneObject> revivalPanel;

    // She runs and the pause button is up: the intro is over, the level is not paused
    // or over, no revival is counting down and no ending video plays.
    bool inPlay() const;
};

}  // namespace game
