/*
 * Plays the queued steps in order, one call per drawn frame, until the last is done or a failure
 * text is set, which stops it for good.
 */
#include "Route.h"

#include <string>
#include <utility>

namespace e2e {

void Route::then(std::string name, int budgetFrames, std::function<bool(rp::World&, int)> frame) {
    steps_.push_back({std::move(name), budgetFrames, std::move(frame)});
}

bool Route::frame(rp::World& world) {
    if (finished() || !failed_.empty()) return false;
    Step& step = steps_[current_];
    const bool done = step.frame(world, inStep_);
    // The step may have called fail() itself; that outranks a done answer.
    if (!failed_.empty()) return false;
    if (done) {
        taken_.push_back(inStep_ + 1);
        ++current_;
        inStep_ = 0;
        return !finished();
    }
    // With a budget of 3 the step sees 0, 1 and 2, then fails.
    if (++inStep_ >= step.budgetFrames) {
        fail("not done within " + std::to_string(step.budgetFrames) + " frames");
        return false;
    }
    return true;
}

void Route::fail(const std::string& why) {
    if (failed_.empty())
        failed_ = (finished() ? std::string("after the route") : steps_[current_].name) + ": " + why;
}

}  // namespace e2e
