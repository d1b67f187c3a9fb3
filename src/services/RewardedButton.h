#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace game {

class AdsManagerScriptable;

// A button that pays after a rewarded video (revive, double the coins): while no video
// is ready it stays disabled with `noVideoText` and asks the ad service for one now and
// then, so a failed load shows nothing broken and the button comes back once one loads.
class RewardedButton : public rp::Behaviour {
public:
    rp::Ref<rp::Button> button;
    rp::Ref<AdsManagerScriptable> adsManager;
    std::string noVideoText = "No video right now";
    // Real seconds between asks while no video is ready and none is loading.
    float askEvery = 3.0f;

    void OnActivate() override;
    void Update() override { Refresh(); }

    // Shared with the timed reward's button: shows `button` as ready (with `readyText`)
    // or disabled for want of a video, and asks for one at most every `askEvery` real
    // seconds. True when a video is ready.
    static bool Offer(AdsManagerScriptable& ads, rp::Button& button, const std::string& readyText,
                      const std::string& noVideoText, float askEvery, double& nextAsk);

private:
    void Refresh();
    std::string readyText_;
    double nextAsk_ = 0.0;
};

}  // namespace game
