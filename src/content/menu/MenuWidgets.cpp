/*
 * Gives menu buttons named handlers to call and keeps the wallet text current. Constructors
 * register the handlers through expose, while the label rebuilds its text from the record on
 * activation and on update.
 */
#include "content/menu/MenuWidgets.h"

#include "data/DataContainer.h"
#include "level/LoadingScreen.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace content {

PanelSwitch::PanelSwitch() {
    expose("Show", &PanelSwitch::Show);
    expose("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() {
    target->setActive(true);
}

void PanelSwitch::Hide() {
    target->setActive(false);
}

void WalletLabel::Refresh() {
    const game::GameData& record = dataContainer->gameData;
    label->text =
        "Coins: " + std::to_string(record.coins) + "    Diamonds: " + std::to_string(record.diamonds);
}

LevelStarter::LevelStarter() {
    expose("Play", &LevelStarter::Play);
}

void LevelStarter::Play() {
    const int index = world().system<rp::SceneManager>().indexOf(sceneName);
    // Thrown before the loading screen is touched, so an unknown name leaves it unchanged.
    if (index < 0) throw rp::MissingReference("no scene named " + sceneName);
    game::LoadingScreen& screen = loadingScreen.deref();
    // Set before activation, so the index is in place for whatever activation starts.
    screen.sceneIndex = index;
    screen.object().setActive(true);
}

}  // namespace content
