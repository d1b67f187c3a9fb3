#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/scene/DataAsset.h"

namespace game {

class AdsManagerScriptable;

// When the game may break for an interstitial: as a finished level's result screen is
// left, once every `interstitialEveryLevels` finished levels and never in the session's
// first `interstitialAfterMinutes` (both from the ad settings). One shared asset, so the
// count runs on across scenes for the whole session.
class AdBreaks : public rp::DataAsset {
public:
    void OnActivate() override;

    // A result screen is being left: counts the finished level and, when a break is
    // due and nothing is on screen, shows the interstitial (or asks for one, and the
    // break waits for the next level's end).
    void ResultLeft(AdsManagerScriptable& ads);

    int levelsSinceBreak() const { return levelsSinceBreak_; }

private:
    double sessionStart_ = 0.0;
    int levelsSinceBreak_ = 0;
};

// On a result screen: its "Play again" and "Main menu" buttons call LeaveResult.
class ResultAdBreak : public rp::Behaviour {
public:
    rp::Ref<AdsManagerScriptable> adsManager;
    rp::Ref<AdBreaks> breaks;

    ResultAdBreak() { expose("LeaveResult", &ResultAdBreak::LeaveResult); }
    void LeaveResult() { breaks->ResultLeft(*adsManager); }
};

}  // namespace game
