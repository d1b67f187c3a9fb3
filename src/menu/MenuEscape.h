#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace game {

// Escape (and Android's back, a gamepad's B or Back) in the menu: it closes the top-most
// dialog that is open (the exit prompt answers "No"), and on the bare menu it opens the
// exit prompt. It does nothing while the level loads or an ad is shown. Each case
// presses the button a player would tap, so the click sound is the tap's.
class MenuEscape : public rp::Behaviour {
public:
    struct Dialog {
        rp::Ref<rp::SceneObject> screen;
        rp::Ref<rp::Button> close;
    };
    // In any order: the top-most one shown is closed (the highest canvas sorting order;
    // inside one canvas, the dialog nested deepest, like a result panel over the store).
    std::vector<Dialog> dialogs;
    // The menu's "Exit", which opens the exit prompt.
    rp::Ref<rp::Button> exitButton;
    rp::Ref<rp::SceneObject> loadingScreen;

    void Update() override;
};

}  // namespace game
