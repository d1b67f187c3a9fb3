#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "services/AdsManagerScriptable.h"

namespace game {

// Lets buttons and scene events ask for an interstitial.
class AdsCaller : public rp::Behaviour {
public:
    rp::Ref<AdsManagerScriptable> adsManager;

    AdsCaller() { expose("ShowInterstitial", &AdsCaller::ShowInterstitial); }
    void ShowInterstitial() { adsManager->ShowAdmob_Interstitial(); }
};

}  // namespace game
