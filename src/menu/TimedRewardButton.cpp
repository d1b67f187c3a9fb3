/*
 * Mirrors the calendar's timed reward on a button on each update, and hands a claim straight to
 * the calendar.
 */
#include "menu/TimedRewardButton.h"

#include "platform/core/World.h"
#include "platform/sdk/RewardCalendar.h"
#include "services/AdsManagerScriptable.h"
#include "services/RewardedButton.h"

namespace game {

TimedRewardButton::TimedRewardButton() {
    expose("Claim", &TimedRewardButton::Claim);
}

void TimedRewardButton::Claim() {
    world().system<rp::RewardCalendar>().ClaimTimed();
}

void TimedRewardButton::Refresh() {
    const auto& calendar = world().system<rp::RewardCalendar>();
    const bool ready = calendar.timedAvailable();
    button->interactable = ready;
    button->label = ready ? readyText : calendar.timedCountdownText();
    // Comes after the plain state and label are set, so without an ads manager the ready button
    // stays clickable.
    if (ready && adsManager)
        RewardedButton::Offer(*adsManager, *button, readyText, noVideoText, 3.0f, nextAsk_);
}

}  // namespace game
