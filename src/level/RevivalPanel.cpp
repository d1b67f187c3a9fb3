/*
 * Activation freezes the game and starts two real-time sequences, one moving the bar and one
 * counting down. If the countdown runs out, it opens the failure screen and fails the run. A
 * Revival that goes through stops the countdown first, then closes the panel and shows the ad.
 */
#include "level/RevivalPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "services/AdsManagerScriptable.h"

namespace game {

RevivalPanel::RevivalPanel() {
    expose("Revival", &RevivalPanel::Revival);
}

void RevivalPanel::OnActivate() {
    world().time().timeScale = 0.0f;
    _time = timeForRevival;
    timeText->text = std::to_string(std::lround(_time));
    StartSequence("Lerp", Lerp());
    StartSequence("StartReviveCountDown", StartReviveCountDown());
}

void RevivalPanel::OnDeactivate() {
    world().time().timeScale = 1.0f;
}

rp::Sequence RevivalPanel::StartReviveCountDown() {
    // The labels 2, 1 and 0 appear after one, two and three real seconds, and the wait after the
    // loop adds a fourth before the run fails.
    for (int left = 2; left >= 0; --left) {
        co_await rp::wait_real(1.0);
        timeText->text = std::to_string(left);
    }
    co_await rp::wait_real(1.0);
    // The failure screen ends the level first, so the GameOver that GameFail reaches
    // finds it over and adds no second screen or event.
    failPanel->setActive(true);
    world().time().timeScale = 1.0f;
    playerTrigger->GameFail();
    object().setActive(false);
}

rp::Sequence RevivalPanel::Lerp() {
    float elapsed = 0.0f;
    // A lerpDuration of 0 or less skips the loop and leaves the bar's fill untouched.
    while (elapsed < lerpDuration) {
        float t = std::clamp(elapsed / lerpDuration, 0.0f, 1.0f);
        // Going from 1 to 0 over 4 seconds, one second elapsed gives t = 0.25 and a fill of 0.75.
        valueToLerp = startValue + t * (endValue - startValue);
        // Unscaled, because scaled time stands still while the panel holds the scale at 0.
        elapsed += world().time().unscaledDeltaTime;
        revivalBar->setFillAmount(valueToLerp);
        co_await rp::next_frame();
    }
    // The bar keeps the fill of the last frame it was given.
    valueToLerp = endValue;
}

void RevivalPanel::Revival() {
    switch (playerTrigger->failType) {
        case PlayerTriggerHandler::FailType::Building:
            // With no ad ready the countdown keeps running, and a later tap may still succeed.
            if (!adsManager->IsRewardedAdLoaded()) {
                adsManager->LoadRewaredAd();
                return;
            }
            // Otherwise the countdown could still fail a run that has just been revived.
            StopSequence("StartReviveCountDown");
            playerCube->AssignTargetOnRevive();
            break;
        case PlayerTriggerHandler::FailType::Hurdle:
            if (!adsManager->IsRewardedAdLoaded()) {
                adsManager->LoadRewaredAd();
                return;
            }
            StopSequence("StartReviveCountDown");
            world().time().timeScale = 1.0f;
            break;
        // Other fail types cannot be revived, so the countdown goes on.
        default:
            return;
    }
    object().setActive(false);
    playerTrigger->_numOfHits = playerTrigger->numberOfHitsToFall;
    adsManager->ShowRewardedAd();
}

}  // namespace game
