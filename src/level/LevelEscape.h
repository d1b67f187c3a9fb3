#pragma once
#include <vector>

#include "level/PlayScreens.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace game {

class SettingPanel;

// Escape (and Android's back, and a gamepad's Start) in the level: in play it pauses;
// on the pause screen it resumes; on the settings over the pause screen it goes back
// to the pause screen; once a result screen offers its buttons it goes to the main
// menu. It does nothing during the intro and ending videos, the revival countdown, a
// loading screen or a shown ad. A gamepad's B (Back) does the same everywhere but in
// play, where B is the wife's slide.
//
// Each case presses the button a player would tap, or calls the operation it calls,
// so sounds, time scale and saves are those of the tap.
class LevelEscape : public rp::Behaviour {
public:
    PlayScreens screens;
    // The pause screen's "Resume".
    rp::Ref<rp::Button> resumeButton;
    // The settings opened from the pause screen.
    rp::Ref<SettingPanel> settings;
    // The result screens' "Main menu" buttons, usable once their screen brought them up.
    std::vector<rp::Ref<rp::Button>> resultMenuButtons;
    // While one of these is shown the level is on its way out and keys do nothing.
    std::vector<rp::Ref<rp::SceneObject>> loadingScreens;

    void Update() override;

private:
    void BackToPause();
};

}  // namespace game
