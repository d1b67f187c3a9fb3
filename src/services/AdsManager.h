#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AdsSdk.h"

namespace game {

// The scene-resident form of the ad service: a behaviour that survives scene loads,
// one live instance for the run. It loads and shows ads like AdsManagerScriptable and
// also keeps its own note that a rewarded ad has reported itself loaded. Its public
// operations are for scene events only.
class AdsManager : public rp::Behaviour {
public:
    // The first manager to load; empty once it is gone or the application quits.
    static rp::Ref<AdsManager> Instance;

    std::string _interstitiaId;
    std::string rewardedId;
    std::shared_ptr<rp::RewardedAd> rewardedAd;
    std::shared_ptr<rp::InterstitialAd> interstitial;
    bool reward_ad_Loaded = false;

    AdsManager();

    void OnLoad() override;
    void OnActivate() override;
    void OnApplicationQuit() override;

    void LoadRewaredAd();
    void ShowAdmob_Interstitial();
    void ShowRewardedAd();
    void RequestInterstitial_3() {}

    void HandleRewardedAdLoaded(rp::AdObject& sender);
    void HandleRewardedAdFailedToLoad(rp::AdObject& sender, const std::string& error);
    void HandleRewardedAdOpening(rp::AdObject& sender);
    void HandleRewardedAdFailedToShow(rp::AdObject& sender, const std::string& error);
    void HandleRewardedAdClosed(rp::AdObject& sender);
    void HandleUserEarnedReward(rp::AdObject& sender, const rp::AdReward& reward);

    void HandleOnAdLoaded(rp::AdObject& sender);
    void HandleOnAdFailedToLoad(rp::AdObject& sender, const std::string& error);
    void HandleOnAdOpening(rp::AdObject& sender);
    void HandleOnAdClosed(rp::AdObject& sender);

    // Handler sets that no ad object is wired to; only the opening one of the first
    // set says anything.
    void HandleOnAdLoaded_1(rp::AdObject&) {}
    void HandleOnAdFailedToLoad_1(rp::AdObject&, const std::string&) {}
    void HandleOnAdOpening_1(rp::AdObject& sender);
    void HandleOnAdClosed_1(rp::AdObject&) {}
    void HandleOnAdLoaded_2(rp::AdObject&) {}
    void HandleOnAdFailedToLoad_2(rp::AdObject&, const std::string&) {}
    void HandleOnAdOpening_2(rp::AdObject&) {}
    void HandleOnAdClosed_2(rp::AdObject&) {}
    void HandleOnAdLoaded_3(rp::AdObject&) {}
    void HandleOnAdFailedToLoad_3(rp::AdObject&, const std::string&) {}
    void HandleOnAdOpening_3(rp::AdObject&) {}
    void HandleOnAdClosed_3(rp::AdObject&) {}

private:
    void Initialization();
    void RequestInterstitial();
    rp::AdsSdk& sdk() const;
    // Wires a handler of this manager so that it is skipped once the manager is gone:
    // the network may deliver an event long after a scene object was removed.
    template <class... A>
    auto bound(rp::AdObject* ad, void (AdsManager::*fn)(rp::AdObject&, A...));
};

}  // namespace game
