#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace game {

class AdsManagerScriptable;

// The timed reward's button: the countdown while it runs, an offer once it is over, and
// "No video right now" (disabled) while the video that pays it is not in.
class TimedRewardButton : public rp::Behaviour {
public:
    rp::Ref<rp::Button> button;
    std::string readyText = "Free coins";
    rp::Ref<AdsManagerScriptable> adsManager;  // none: the offer does not wait for a video
    std::string noVideoText = "No video right now";

    TimedRewardButton();

    void OnActivate() override { Refresh(); }
    void Update() override { Refresh(); }

    void Claim();

private:
    void Refresh();
    double nextAsk_ = 0.0;
};

}  // namespace game
