#pragma once
#include <atomic>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace game {

// Checks the analytics SDK's dependencies when it loads and keeps the SDK's app
// handle; its object survives every later scene change.
class FireBaseInitializer : public rp::Behaviour {
public:
    // The SDK's default app once the check has reported success; empty before, and
    // after a failed check.
    rp::AnalyticsApp* app = nullptr;

    void OnLoad() override;
    void Update() override;

private:
    // What the check's completion leaves behind. The completion runs on the SDK's
    // worker thread and may outlive this behaviour, so it writes only here.
    struct Outcome {
        std::atomic<bool> done{false};
        std::atomic<rp::DependencyStatus> status{rp::DependencyStatus::Available};
        std::atomic<rp::AnalyticsApp*> app{nullptr};
    };
    void takeOutcome();

    std::shared_ptr<Outcome> outcome_;
};

}  // namespace game
