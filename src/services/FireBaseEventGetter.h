#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace game {

// The one way the game sends an analytics event: by name, with no parameters.
class FireBaseEventGetter : public rp::Behaviour {
public:
    void OnFirstFrame() override;
    void FireBaseButtonEvent(const std::string& name);

    // The initializer's handle as it was on this getter's first frame.
    rp::AnalyticsApp* copiedApp() const { return app; }

private:
    rp::AnalyticsApp* app = nullptr;
};

}  // namespace game
