/*
 * Gates interstitials by a count of finished levels and the real time since activation, whatever
 * the game's time scale.
 */
#include "services/AdBreaks.h"

#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "services/AdsManagerScriptable.h"

namespace game {

void AdBreaks::OnActivate() {
    sessionStart_ = world().time().realTime;
}

void AdBreaks::ResultLeft(AdsManagerScriptable& ads) {
    ++levelsSinceBreak_;
    const rp::AdsSdk& sdk = world().system<rp::AdsSdk>();
    const rp::AdSettings& s = sdk.settings();
    if (levelsSinceBreak_ < s.interstitialEveryLevels) return;
    if (world().time().realTime - sessionStart_ < double(s.interstitialAfterMinutes) * 60.0) return;
    // Never over another ad (a double reward's video may still be up).
    if (sdk.showing()) return;
    // Read before the call, since showing can change the loaded state; only an ad that was ready
    // restarts the count.
    const bool ready = ads.interstitial && ads.interstitial->IsLoaded();
    ads.ShowAdmob_Interstitial();
    if (ready) levelsSinceBreak_ = 0;
}

}  // namespace game
