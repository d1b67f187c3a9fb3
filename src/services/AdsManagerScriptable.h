#pragma once
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/DataAsset.h"
#include "platform/sdk/AdsSdk.h"

namespace game {

class DataContainer;

// The ad service: one shared asset for the whole run that keeps an interstitial and a
// rewarded ad loaded and shows them when asked. It grants no rewards; callers do that
// themselves before asking for the rewarded ad.
class AdsManagerScriptable : public rp::DataAsset {
public:
    // Filled from the ad network's settings when the asset is loaded, unless authored.
    std::string _interstitiaId;
    std::string rewardedId;
    // Replaced by a fresh object on every load or request; an object the service has
    // let go of is kept alive by the network until its load or show is over.
    std::shared_ptr<rp::RewardedAd> rewardedAd;
    std::shared_ptr<rp::InterstitialAd> interstitial;
    rp::Ref<DataContainer> dataContainer;

    void OnActivate() override;

    void Initialization();
    void LoadAds();
    void LoadRewaredAd();
    void ShowRewardedAd();
    void ShowAdmob_Interstitial();
    // The loaded flag of the current rewarded ad; before the first load there is no ad
    // and so none loaded.
    bool IsRewardedAdLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }

    void HandleRewardedAdLoaded(rp::AdObject& sender);
    void HandleRewardedAdFailedToLoad(rp::AdObject& sender, const std::string& error);
    void HandleRewardedAdOpening(rp::AdObject& sender);
    void HandleRewardedAdFailedToShow(rp::AdObject& sender, const std::string& error);
    void HandleRewardedAdClosed(rp::AdObject& sender);
    void HandleOnAdLoaded(rp::AdObject& sender);
    void HandleOnAdFailedToLoad(rp::AdObject& sender, const std::string& error);
    void HandleOnAdOpening(rp::AdObject& sender);
    void HandleOnAdClosed(rp::AdObject& sender);

private:
    void RequestInterstitial();
    rp::AdsSdk& sdk() const;
};

}  // namespace game
