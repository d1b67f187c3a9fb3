/*
 * Answers the exit prompt: No hides it and Yes quits, and both first play the click if the record
 * has sound on.
 */
#include "menu/ExitPanel.h"

#include "data/DataContainer.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

ExitPanel::ExitPanel() {
    expose("NoBtn", &ExitPanel::NoBtn);
    expose("YesBtn", &ExitPanel::YesBtn);
}

void ExitPanel::NoBtn() {
    Click();
    object().setActive(false);
}

void ExitPanel::YesBtn() {
    Click();
    world().quit();
}

void ExitPanel::Click() {
    if (dataContainer->gameData.sound) world().system<rp::SoundManager>().PlayOneShot(btnClick);
}

}  // namespace game
