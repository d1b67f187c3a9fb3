#pragma once
#include "level/PlayScreens.h"
#include "platform/core/Behaviour.h"

namespace game {

// Pauses the level when the window loses the focus or is minimised, as the pause
// button does; only the player resumes. A focus lost during the intro pauses the level
// as soon as play begins, so nobody comes back to a run that went on unwatched.
class AutoPause : public rp::Behaviour {
public:
    PlayScreens screens;

    void Update() override;

private:
    bool pending_ = false;
};

}  // namespace game
