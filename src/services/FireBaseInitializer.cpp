/*
 * Starts the dependency check on load and carries its result from the SDK's worker thread to the
 * frame loop through a shared set of atomics, which Update polls until the check is done.
 */
#include "services/FireBaseInitializer.h"

#include "platform/core/World.h"

namespace game {

void FireBaseInitializer::OnLoad() {
    auto& sdk = world().system<rp::AnalyticsSdk>();
    outcome_ = std::make_shared<Outcome>();
    sdk.CheckAndFixDependenciesAsync(
        [outcome = outcome_, app = sdk.DefaultInstance()](rp::DependencyStatus s) {
            // `done` is stored last, so a frame that sees it true also sees the handle and status.
            if (s == rp::DependencyStatus::Available) outcome->app.store(app);
            outcome->status.store(s);
            outcome->done.store(true);
        });
    world().keepAcrossLoads(object());
}

void FireBaseInitializer::Update() {
    takeOutcome();
}

// The check's result reaches the frame loop here: the handle, or the error line.
void FireBaseInitializer::takeOutcome() {
    if (!outcome_ || !outcome_->done.load()) return;
    // Moving the pointer out empties `outcome_`, so later frames return early and the result is
    // handled once.
    auto outcome = std::move(outcome_);
    auto status = outcome->status.load();
    if (status == rp::DependencyStatus::Available) {
        app = outcome->app.load();
    } else {
        world().log().write(std::string(rp::Log::errorPrefix) +
                            "Could not resolve all analytics dependencies: " + rp::toString(status) + " (" +
                            std::to_string(static_cast<int>(status)) + ")");
    }
}

}  // namespace game
