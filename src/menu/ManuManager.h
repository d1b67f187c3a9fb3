#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class AdsManagerScriptable;
class DataContainer;

// The main menu: its music, its buttons' click, and the daily and timed rewards the
// reward facility pays out through the claims bound to it.
class ManuManager : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;
    rp::Ref<AdsManagerScriptable> adsManager;
    rp::ClipRef bGM;
    rp::ClipRef btnClick;
    // Day of the last daily reward minus one; the reward panel shows that picture. A
    // negative value shows none.
    int grantedReward = -1;

    ManuManager();

    void OnActivate() override;

    void JustBtnSound();
    // The buttons open their panels through the scene's own bindings.
    void SettingBtn() {}
    void StoreBtn() {}
    void ExitBtn() {}
    void OpenDailyReward() {}

    // Day 1 to 7 of the calendar, then a lasting prop on days 15 and 30; other days
    // pay nothing but still count as the granted day.
    void DailyRewardsGranted(int d);
    // Paid only while a rewarded video is loaded, and before it is shown.
    void TimeRewardCollected(int coins);
};

}  // namespace game
