/*
 * Activation marks the level over, starts the fade and the delayed events, copies the time and
 * coin count to the labels, then saves and requests a rewarded ad. That early request gives
 * DoubleReward an ad to find.
 */
#include "level/CompletePanel.h"

#include <algorithm>
#include <string>

#include "data/DataContainer.h"
#include "level/GameController.h"
#include "level/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "services/AdsManagerScriptable.h"

namespace game {

CompletePanel::CompletePanel() {
    expose("DoubleReward", &CompletePanel::DoubleReward);
}

void CompletePanel::OnActivate() {
    // The level timer stops updating once this is set, so the time copied below is final.
    gameController->gameOver = true;
    StartSequence("EventsOn", EventsOn());
    canvasGroup = object().get<rp::CanvasGroup>();
    canvasGroup->FadeTo(1.0f, 3.0f);
    GameData& record = dataContainer->gameData;
    // Has to come before the save, or the stored record would keep the one-level props unlocked.
    record.LockOneRunProps();
    timetoComplete->text = gameController->timeText->text;
    // A copy, so doubling changes this screen's figure and leaves the manager's count alone.
    _coins = gameManager->collectedCoins;
    coins->text = std::to_string(_coins);
    doubleDone = false;
    dataContainer->Save();
    adsManager->LoadRewaredAd();
}

// A tap with no ad loaded only requests one and leaves doubleDone false, so the player can try
// again.
void CompletePanel::DoubleReward() {
    if (doubleDone) return;
    if (!adsManager->IsRewardedAdLoaded()) {
        adsManager->LoadRewaredAd();
        return;
    }
    // The level's coins are in the wallet already; the doubled count comes on top.
    _coins = static_cast<int32_t>(std::min<int64_t>(int64_t{_coins} * 2, INT32_MAX));
    addToWallet(dataContainer->gameData.coins, _coins);
    coins->text = std::to_string(_coins);
    doubleDone = true;
    videoBtn->setActive(false);
    dataContainer->Save();
    adsManager->ShowRewardedAd();
}

rp::Sequence CompletePanel::EventsOn() {
    co_await rp::wait_real(timeBeforeEvents);
    eventOnEnable.Invoke();
}

}  // namespace game
