/*
 * Creates the interstitial and rewarded ad objects, wires their events to this asset and shows
 * them once loaded. Initialization or LoadAds starts the first pair of loads, and OnActivate must
 * have filled the unit ids by then. A show request that finds no loaded ad starts a load instead
 * and shows nothing. A closed interstitial is replaced at once from its close handler, while a
 * closed rewarded ad stays until another load is asked for.
 */
#include "services/AdsManagerScriptable.h"

#include "platform/core/World.h"

namespace game {

rp::AdsSdk& AdsManagerScriptable::sdk() const {
    return world().system<rp::AdsSdk>();
}

void AdsManagerScriptable::OnActivate() {
    const rp::AdSettings& s = sdk().settings();
    // Each id is checked on its own, so an authored interstitial id can stand beside a rewarded id
    // from the settings.
    if (_interstitiaId.empty()) _interstitiaId = s.interstitialUnitId;
    if (rewardedId.empty()) rewardedId = s.rewardedUnitId;
}

void AdsManagerScriptable::Initialization() {
    // Both loads wait for the SDK's completion callback; the status it reports is not looked at.
    sdk().Initialize([this](const rp::InitStatus&) {
        LoadRewaredAd();
        RequestInterstitial();
        world().log().write("Admob Initialized from scriptable");
    });
}

void AdsManagerScriptable::LoadAds() {
    LoadRewaredAd();
    RequestInterstitial();
}

// The asset outlives every ad object it makes, so its handlers may capture it. Each
// handler is stored inside its sender, which therefore lives whenever it runs.
void AdsManagerScriptable::LoadRewaredAd() {
    rewardedAd = sdk().CreateRewarded(rewardedId);
    rp::RewardedAd* ad = rewardedAd.get();
    // The handlers hold the plain pointer: a shared_ptr captured here would make the ad own itself
    // and never be freed. They are attached before LoadAd so that no event of this load is missed.
    ad->OnAdLoaded += [this, ad] { HandleRewardedAdLoaded(*ad); };
    ad->OnAdFailedToLoad += [this, ad](const std::string& e) { HandleRewardedAdFailedToLoad(*ad, e); };
    ad->OnAdOpening += [this, ad] { HandleRewardedAdOpening(*ad); };
    ad->OnAdFailedToShow += [this, ad](const std::string& e) { HandleRewardedAdFailedToShow(*ad, e); };
    ad->OnAdClosed += [this, ad] { HandleRewardedAdClosed(*ad); };
    ad->LoadAd(rp::AdRequest::Builder().Build());
}

void AdsManagerScriptable::RequestInterstitial() {
    interstitial = sdk().CreateInterstitial(_interstitiaId);
    rp::InterstitialAd* ad = interstitial.get();
    ad->OnAdLoaded += [this, ad] { HandleOnAdLoaded(*ad); };
    ad->OnAdFailedToLoad += [this, ad](const std::string& e) { HandleOnAdFailedToLoad(*ad, e); };
    ad->OnAdOpening += [this, ad] { HandleOnAdOpening(*ad); };
    ad->OnAdClosed += [this, ad] { HandleOnAdClosed(*ad); };
    ad->LoadAd(rp::AdRequest::Builder().Build());
}

void AdsManagerScriptable::ShowRewardedAd() {
    // A load started here does not show its ad when it finishes; the caller has to ask again.
    if (IsRewardedAdLoaded())
        rewardedAd->Show();
    else
        LoadRewaredAd();
}

void AdsManagerScriptable::ShowAdmob_Interstitial() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        RequestInterstitial();
}

void AdsManagerScriptable::HandleRewardedAdLoaded(rp::AdObject&) {
    world().log().write("HandleRewardedAdLoaded event received");
}

void AdsManagerScriptable::HandleRewardedAdFailedToLoad(rp::AdObject&, const std::string& error) {
    world().log().write("HandleRewardedAdFailedToLoad event received with message: " + error);
}

void AdsManagerScriptable::HandleRewardedAdOpening(rp::AdObject&) {
    world().log().write("HandleRewardedAdOpening event received");
}

void AdsManagerScriptable::HandleRewardedAdFailedToShow(rp::AdObject&, const std::string& error) {
    world().log().write("HandleRewardedAdFailedToShow event received with message: " + error);
}

void AdsManagerScriptable::HandleRewardedAdClosed(rp::AdObject&) {
    world().log().write("HandleRewardedAdClosed event received");
    // Scaled time returns to full speed whatever it was before, so a pause set for the ad ends
    // here.
    world().time().timeScale = 1.0f;
}

void AdsManagerScriptable::HandleOnAdLoaded(rp::AdObject&) {
    world().log().write("HandleAdLoaded event received");
}

void AdsManagerScriptable::HandleOnAdFailedToLoad(rp::AdObject&, const std::string& error) {
    world().log().write("Interstitial failed to load: " + error);
}

void AdsManagerScriptable::HandleOnAdOpening(rp::AdObject&) {
    world().log().write("HandleAdOpening event received");
}

void AdsManagerScriptable::HandleOnAdClosed(rp::AdObject&) {
    RequestInterstitial();
}

}  // namespace game
