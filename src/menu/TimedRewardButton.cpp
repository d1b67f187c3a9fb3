#include "menu/TimedRewardButton.h"

#include "platform/core/World.h"
#include "platform/sdk/RewardCalendar.h"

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
}

}  // namespace game
