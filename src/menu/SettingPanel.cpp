/*
 * Switches sound and music in the saved record and holds play still while open. Opening sets each
 * pair of buttons from the record and stops scaled time; closing sets time running again. Sound
 * and Music then keep flag, buttons and, for music, the playback itself in step.
 */
#include "menu/SettingPanel.h"

#include "data/DataContainer.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

SettingPanel::SettingPanel() {
    expose("CloseBtn", &SettingPanel::CloseBtn);
}

void SettingPanel::OnActivate() {
    AssignPreviousSetting();
    world().time().timeScale = 0.0f;
}

void SettingPanel::OnDeactivate() {
    world().time().timeScale = 1.0f;
}

// Each flag drives two objects in opposite ways, so exactly one of a pair is activated.
void SettingPanel::AssignPreviousSetting() {
    const GameData& record = dataContainer->gameData;
    soundOnBtn->setActive(record.sound);
    soundOffBtn->setActive(!record.sound);
    musicOnBtn->setActive(record.music);
    musicOffBtn->setActive(!record.music);
}

void SettingPanel::Sound(int s) {
    GameData& record = dataContainer->gameData;
    if (s == 1) {
        record.sound = true;
        soundOffBtn->setActive(false);
        soundOnBtn->setActive(true);
        // The click that says sound is back: it plays whatever the flag was.
        world().system<rp::SoundManager>().PlayOneShot(btnclick);
    } else if (s == 0) {
        record.sound = false;
        soundOffBtn->setActive(true);
        soundOnBtn->setActive(false);
    }
    dataContainer->Save();
}

void SettingPanel::Music(int m) {
    GameData& record = dataContainer->gameData;
    if (m == 1) {
        record.music = true;
        musicOffBtn->setActive(false);
        musicOnBtn->setActive(true);
        // Changing the flag does not start a track by itself, and the menu reads it only on
        // activation, so playback is started here and stopped in the other branch.
        world().system<rp::SoundManager>().PlayMusic(bGM, 1.0f, true, true, 1.0f, 1.0f);
    } else if (m == 0) {
        record.music = false;
        musicOffBtn->setActive(true);
        musicOnBtn->setActive(false);
        world().system<rp::SoundManager>().StopAllMusic();
    }
    dataContainer->Save();
}

void SettingPanel::CloseBtn() {
    if (dataContainer->gameData.sound) world().system<rp::SoundManager>().PlayOneShot(btnclick);
    // Time is not touched here: deactivating the panel brings on OnDeactivate, which restores the
    // scale.
    object().setActive(false);
}

}  // namespace game
