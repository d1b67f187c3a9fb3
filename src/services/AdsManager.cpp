/*
 * Keeps one ad manager alive across scenes and holds one rewarded ad and one interstitial at a
 * time. Activation initialises the SDK, and its callback loads both ads. Showing either one needs
 * a loaded ad; otherwise the call only starts a load. A closed interstitial is replaced at once,
 * while a closed rewarded ad is replaced by the next show call that finds nothing loaded.
 */
#include "services/AdsManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

rp::Ref<AdsManager> AdsManager::Instance;

AdsManager::AdsManager() {
    expose("LoadRewaredAd", &AdsManager::LoadRewaredAd);
    expose("ShowAdmob_Interstitial", &AdsManager::ShowAdmob_Interstitial);
    expose("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    expose("RequestInterstitial_3", &AdsManager::RequestInterstitial_3);
}

rp::AdsSdk& AdsManager::sdk() const {
    return world().system<rp::AdsSdk>();
}

// Makes an event handler that looks the manager up again when the event fires and does nothing if
// it has gone. The ad is captured as a bare pointer, so a handler must not be run after its ad is
// destroyed.
template <class... A>
auto AdsManager::bound(rp::AdObject* ad, void (AdsManager::*fn)(rp::AdObject&, A...)) {
    return [self = rp::Ref<AdsManager>(this), ad, fn](A... args) {
        if (AdsManager* m = self.get()) (m->*fn)(*ad, args...);
    };
}

void AdsManager::OnLoad() {
    if (!Instance) {
        Instance = this;
        world().keepAcrossLoads(object());
    } else {
        // Keeping marks a whole root: a newcomer's root belongs to the scene that
        // brought it, and the newcomer itself is gone at the end of the frame.
        world().destroy(object());
    }
    // Ids set on the object win over the ad settings. They must be filled before Initialization,
    // whose callback creates the ads with them.
    if (_interstitiaId.empty()) _interstitiaId = sdk().settings().interstitialUnitId;
    if (rewardedId.empty()) rewardedId = sdk().settings().rewardedUnitId;
}

void AdsManager::OnActivate() {
    Initialization();
}

void AdsManager::OnApplicationQuit() {
    // Only the registered manager clears the shared reference; a duplicate leaves it alone.
    if (Instance == this) Instance.reset();
}

void AdsManager::Initialization() {
    // Initialisation may finish after this object has gone, so the callback holds a Ref and checks
    // it first.
    sdk().Initialize([self = rp::Ref<AdsManager>(this)](const rp::InitStatus&) {
        AdsManager* m = self.get();
        if (!m) return;
        m->world().log().write("Ads are initialized");
        m->LoadRewaredAd();
        m->RequestInterstitial();
    });
}

// Puts a new ad in place of the one held before. The handlers are attached before LoadAd, so even
// a load that finishes at once is reported.
void AdsManager::LoadRewaredAd() {
    rewardedAd = sdk().CreateRewarded(rewardedId);
    rp::RewardedAd* ad = rewardedAd.get();
    ad->OnAdLoaded += bound(ad, &AdsManager::HandleRewardedAdLoaded);
    ad->OnAdFailedToLoad += bound(ad, &AdsManager::HandleRewardedAdFailedToLoad);
    ad->OnAdOpening += bound(ad, &AdsManager::HandleRewardedAdOpening);
    ad->OnAdFailedToShow += bound(ad, &AdsManager::HandleRewardedAdFailedToShow);
    ad->OnAdClosed += bound(ad, &AdsManager::HandleRewardedAdClosed);
    ad->LoadAd(rp::AdRequest::Builder().Build());
}

void AdsManager::RequestInterstitial() {
    interstitial = sdk().CreateInterstitial(_interstitiaId);
    rp::InterstitialAd* ad = interstitial.get();
    ad->OnAdLoaded += bound(ad, &AdsManager::HandleOnAdLoaded);
    ad->OnAdFailedToLoad += bound(ad, &AdsManager::HandleOnAdFailedToLoad);
    ad->OnAdOpening += bound(ad, &AdsManager::HandleOnAdOpening);
    ad->OnAdClosed += bound(ad, &AdsManager::HandleOnAdClosed);
    ad->LoadAd(rp::AdRequest::Builder().Build());
}

// Without a loaded ad nothing appears on this call; the player has to ask again once the load has
// finished.
void AdsManager::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded())
        rewardedAd->Show();
    else
        LoadRewaredAd();
}

void AdsManager::ShowAdmob_Interstitial() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        RequestInterstitial();
}

void AdsManager::HandleRewardedAdLoaded(rp::AdObject&) {
    reward_ad_Loaded = true;
    world().log().write("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdFailedToLoad(rp::AdObject&, const std::string& error) {
    world().log().write("HandleRewardedAdFailedToLoad event received with message: " + error);
}

void AdsManager::HandleRewardedAdOpening(rp::AdObject&) {
    world().log().write("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdFailedToShow(rp::AdObject&, const std::string& error) {
    world().log().write("HandleRewardedAdFailedToShow event received with message: " + error);
}

void AdsManager::HandleRewardedAdClosed(rp::AdObject&) {
    world().log().write("HandleRewardedAdClosed event received");
    reward_ad_Loaded = false;
    // Sets normal speed whatever the scale was before the ad, so a game paused for the video runs
    // on.
    world().time().timeScale = 1.0f;
}

void AdsManager::HandleUserEarnedReward(rp::AdObject&, const rp::AdReward&) {
    reward_ad_Loaded = false;
    world().time().timeScale = 1.0f;
}

void AdsManager::HandleOnAdLoaded(rp::AdObject&) {
    world().log().write("HandleAdLoaded event received");
}

// Does not retry; the next ShowAdmob_Interstitial finds nothing loaded and makes a new request.
void AdsManager::HandleOnAdFailedToLoad(rp::AdObject&, const std::string& error) {
    world().log().write("Interstitial failed to load: " + error);
}

void AdsManager::HandleOnAdOpening(rp::AdObject&) {
    world().log().write("HandleAdOpening event received");
}

// Fetches the next ad straight away, so it has the time until the next break to load.
void AdsManager::HandleOnAdClosed(rp::AdObject&) {
    RequestInterstitial();
}

void AdsManager::HandleOnAdOpening_1(rp::AdObject&) {
    world().log().write("HandleAdOpening_1 event received");
}

}  // namespace game
