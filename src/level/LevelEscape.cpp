#include "level/LevelEscape.h"

#include "level/GameController.h"
#include "menu/SettingPanel.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdsSdk.h"

namespace game {

void LevelEscape::Update() {
    const rp::Input& input = world().system<rp::Input>();
    const bool escape = input.keyDown(rp::Key::Escape);
    if (!escape && !input.keyDown(rp::Key::Back)) return;
    // A shown ad is watched to its close button, and the screens under it wait.
    if (auto* ads = world().findSystem<rp::AdsSdk>(); ads && ads->showing()) return;
    for (const auto& screen : loadingScreens)
        if (screen->activeInHierarchy()) return;

    GameController& level = *screens.gameController;
    if (settings->object().activeInHierarchy()) {
        BackToPause();
    } else if (level.pausePanel->activeInHierarchy()) {
        resumeButton->Click();
    } else if (screens.revivalPanel->activeInHierarchy()) {
        // The countdown decides; a key neither revives nor gives up.
    } else if (level.compeletePanel->activeInHierarchy() || level.failPanel->activeInHierarchy() ||
               level.failPanel_Distance->activeInHierarchy()) {
        for (const auto& menu : resultMenuButtons)
            if (menu->usable()) {
                menu->Click();
                break;
            }
    } else if (escape && screens.inPlay()) {
        screens.pauseButton->Click();
    }
}

void LevelEscape::BackToPause() {
    const bool paused = screens.gameController->pausePanel->activeInHierarchy();
    // The settings' own close: its click, and time scale 1 as it closes...
    settings->CloseBtn();
    if (!paused) return;
    // ...so the pause screen under it opens afresh and freezes the game again.
    rp::SceneObject& pause = *screens.gameController->pausePanel;
    pause.setActive(false);
    pause.setActive(true);
}

}  // namespace game
