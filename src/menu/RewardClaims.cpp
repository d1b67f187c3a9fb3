#include "menu/RewardClaims.h"

#include "menu/CheckDailyRewards.h"
#include "menu/ManuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/sdk/RewardCalendar.h"
#include "services/AdsManagerScriptable.h"

namespace game {

void RewardClaims::OnActivate() {
    auto& calendar = world().system<rp::RewardCalendar>();
    calendar.cycleLength = cycleLength;
    calendar.timedInterval = rp::RewardCalendar::Seconds(timedIntervalSeconds);
    // Each binding reaches this behaviour through a Ref: a claim that outlives it is a
    // logged failure, never a dangling call.
    rp::Ref<RewardClaims> self(this);
    calendar.onDailyClaim = {
        [self](int day) { self->manuManager->DailyRewardsGranted(day); },
        [self](int) { self->counters->CheckDailyReward(1); },
    };
    calendar.timedClaimGate = [self] {
        RewardClaims& me = self.deref();
        me.timedPays_ = me.adsManager->IsRewardedAdLoaded();
        return me.timedPays_;
    };
    calendar.onTimedClaim = {
        [self] { self->manuManager->TimeRewardCollected(self->timedCoins); },
        [self] { self->PayTimedCounters(); },
    };
}

void RewardClaims::OnFirstFrame() {
    if (openDailyWhenClaimable && world().system<rp::RewardCalendar>().claimableDay() > 0)
        dailyScreen->setActive(true);
}

void RewardClaims::OnDeactivate() {
    auto& calendar = world().system<rp::RewardCalendar>();
    calendar.onDailyClaim.clear();
    calendar.onTimedClaim.clear();
    calendar.timedClaimGate = nullptr;
}

void RewardClaims::PayTimedCounters() {
    // A claim without a loaded video paid nothing; the counters count what was paid.
    if (!timedPays_) return;
    counters->CheckCoinTimeReward(timedCoins);
    counters->CheckTimeCashReward(timedCoins);
}

}  // namespace game
