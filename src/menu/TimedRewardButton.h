#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace game {

// The timed reward's button: the countdown while it runs, an offer once it is over.
class TimedRewardButton : public rp::Behaviour {
public:
    rp::Ref<rp::Button> button;
    std::string readyText = "Free coins";

    TimedRewardButton();

    void OnActivate() override { Refresh(); }
    void Update() override { Refresh(); }

    void Claim();

private:
    void Refresh();
};

}  // namespace game
