#include "frontend/FixedStep.h"

#include <algorithm>

namespace rp {

namespace {
// Frame times that are whole multiples of the step (a 30 or 60 Hz display, a fake
// clock) must not lose a step to rounding.
constexpr double kSlack = 1e-9;
}  // namespace

int FixedStep::advance(double now) {
    if (!started_) restart(now);
    pending_ += std::max(0.0, now - last_);
    last_ = now;
    int steps = 0;
    while (pending_ + kSlack >= step_ && steps < maxSteps_) {
        pending_ -= step_;
        ++steps;
    }
    if (pending_ + kSlack >= step_) pending_ = 0;  // the stall beyond the catch-up is dropped
    pending_ = std::max(0.0, pending_);
    return steps;
}

void FixedStep::restart(double now) {
    started_ = true;
    last_ = now;
    pending_ = 0;
}

}  // namespace rp
