#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// Three reward counters kept in the preference store beside the record.
class CheckDailyRewards : public rp::Behaviour {
public:
    int dailyreward = 0;
    int cointimereward = 0;
    int cashTimeReward = 0;

    CheckDailyRewards();

    void OnFirstFrame() override;

    void CheckDailyReward(int x);
    void CheckCoinTimeReward(int c);
    // The last amount, not a sum.
    void CheckTimeCashReward(int c);
    void ssst();
    void sqqqst();
};

}  // namespace game
