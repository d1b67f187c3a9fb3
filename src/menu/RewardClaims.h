#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class AdsManagerScriptable;
class CheckDailyRewards;
class ManuManager;

// Hands the reward facility's claims to the menu while the menu is up: a daily claim
// grants its day, a timed claim pays `timedCoins` once a rewarded video is loaded.
// The facility outlives every scene, so the menu takes its bindings back when it goes.
class RewardClaims : public rp::Behaviour {
public:
    rp::Ref<ManuManager> manuManager;
    rp::Ref<CheckDailyRewards> counters;
    rp::Ref<AdsManagerScriptable> adsManager;
    // The day screen, opened when the menu starts with a day to claim.
    rp::Ref<rp::SceneObject> dailyScreen;
    int timedCoins = 200;
    // The calendar runs to the last rewarded day, then starts again.
    int cycleLength = 30;
    int timedIntervalSeconds = 4 * 3600;
    bool openDailyWhenClaimable = true;

    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;

private:
    void PayTimedCounters();
    // What the gate answered for the claim under way.
    bool timedPays_ = false;
};

}  // namespace game
