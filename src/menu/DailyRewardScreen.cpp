/*
 * Draws the calendar's state and takes the daily claim. Refresh runs on opening and again with
 * each update, so tiles, button and status follow the calendar without being told of a claim.
 */
#include "menu/DailyRewardScreen.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/sdk/RewardCalendar.h"

namespace game {

DailyRewardScreen::DailyRewardScreen() {
    expose("Claim", &DailyRewardScreen::Claim);
}

void DailyRewardScreen::Claim() {
    if (world().system<rp::RewardCalendar>().ClaimDaily() == 0) return;
    object().setActive(false);
    rewardPanel->setActive(true);
}

void DailyRewardScreen::Refresh() {
    const auto& calendar = world().system<rp::RewardCalendar>();
    const bool claimed = calendar.claimedToday();
    const int day = calendar.currentDay();
    for (size_t i = 0; i < dayTiles.size(); ++i) {
        const int tileDay = static_cast<int>(i) + 1;
        // Tiles count from 0, days from 1. On day 3, tiles 1 and 2 are taken; tile 3 joins them
        // once claimed.
        const bool taken = tileDay < day || (claimed && tileDay == day);
        dayTiles[i]->color = taken ? takenColor : tileDay == day ? todayColor : laterColor;
    }
    claimButton->interactable = !claimed;
    // The modulo wraps the cycle: with 30 days, day 4 announces 5 and day 30 announces 1.
    status->text = claimed ? "Come back tomorrow for day " + std::to_string(day % calendar.cycleLength + 1)
                           : "Day " + std::to_string(day) + " is waiting";
}

}  // namespace game
