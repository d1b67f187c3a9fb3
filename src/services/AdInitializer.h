#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "services/AdsManagerScriptable.h"

namespace game {

// Starts the ad service in the scenes that hold one: every scene entered with an
// initializer initialises the network again and reloads both ads.
class AdInitializer : public rp::Behaviour {
public:
    rp::Ref<AdsManagerScriptable> adsManager;

    void OnFirstFrame() override { adsManager->Initialization(); }
};

}  // namespace game
