/*
 * Matches a button to the state of the rewarded ad on activation and on every frame, asking for a
 * new ad when none is ready or loading.
 */
#include "services/RewardedButton.h"

#include "platform/core/World.h"
#include "services/AdsManagerScriptable.h"

namespace game {

void RewardedButton::OnActivate() {
    // What the button says when it can be used is what it was made saying.
    if (readyText_.empty()) readyText_ = button->label;
    Refresh();
}

void RewardedButton::Refresh() {
    Offer(*adsManager, *button, readyText_, noVideoText, askEvery, nextAsk_);
}

bool RewardedButton::Offer(AdsManagerScriptable& ads, rp::Button& button, const std::string& readyText,
                           const std::string& noVideoText, float askEvery, double& nextAsk) {
    const bool ready = ads.IsRewardedAdLoaded();
    button.interactable = ready;
    button.label = ready ? readyText : noVideoText;
    if (ready) return true;
    const double now = button.world().time().realTime;
    const bool loading = ads.rewardedAd && ads.rewardedAd->IsLoading();
    // A pending load is left alone, since a new request would replace its ad object. With
    // `askEvery` at 3, an ask at 10.0 allows the next from 13.0.
    if (!loading && now >= nextAsk) {
        ads.LoadRewaredAd();
        nextAsk = now + askEvery;
    }
    return false;
}

}  // namespace game
