/*
 * Starts the menu music, plays the button click, and pays daily and timed rewards into the record.
 * RewardClaims calls the two paying methods from the calendar's claims; each changes the record in
 * memory and then saves it. The granted day stays behind in grantedReward, from which
 * RewardPanelDisable picks its picture.
 */
#include "menu/ManuManager.h"

#include "data/DataContainer.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "services/AdsManagerScriptable.h"

namespace game {

ManuManager::ManuManager() {
    expose("JustBtnSound", &ManuManager::JustBtnSound);
    expose("SettingBtn", &ManuManager::SettingBtn);
    expose("StoreBtn", &ManuManager::StoreBtn);
    expose("ExitBtn", &ManuManager::ExitBtn);
    expose("OpenDailyReward", &ManuManager::OpenDailyReward);
}

void ManuManager::OnActivate() {
    // The flag is read only on activation; a later switch is SettingPanel's work, which starts or
    // stops the music itself.
    if (dataContainer->gameData.music)
        world().system<rp::SoundManager>().PlayMusic(bGM, 1.0f, true, true, 1.0f, 1.0f);
}

void ManuManager::JustBtnSound() {
    if (dataContainer->gameData.sound) world().system<rp::SoundManager>().PlayInterface(btnClick);
}

void ManuManager::DailyRewardsGranted(int d) {
    GameData& record = dataContainer->gameData;
    switch (d) {
        case 1:
            addToWallet(record.coins, 500);
            break;
        case 2:
            addToWallet(record.diamonds, 10);
            break;
        case 3:
            addToWallet(record.coins, 1000);
            break;
        case 4:
            addToWallet(record.diamonds, 20);
            break;
        // A day's loan of a prop; one the player already owns stays owned.
        case 5:
            record.UnlockForOneRun(Prop::BOTTLE);
            break;
        case 6:
            record.UnlockForOneRun(Prop::LOAFROLLER);
            break;
        case 7:
            record.UnlockForOneRun(Prop::BROOM);
            break;
        case 15:
            record.UnlockForGood(Prop::BOTTLE);
            break;
        case 30:
            record.UnlockForGood(Prop::LOAFROLLER);
            break;
        default:
            break;
    }
    // Day 1 becomes index 0, the first picture. It is set for days that pay nothing too, so the
    // reward panel does not show the picture of an earlier grant.
    grantedReward = d - 1;
    dataContainer->Save();
}

void ManuManager::TimeRewardCollected(int coins) {
    // Without a loaded video this call only asks for one and pays nothing, so that a later claim
    // can succeed.
    if (!adsManager->IsRewardedAdLoaded()) {
        adsManager->LoadRewaredAd();
        return;
    }
    addToWallet(dataContainer->gameData.coins, coins);
    dataContainer->Save();
    adsManager->ShowRewardedAd();
}

}  // namespace game
