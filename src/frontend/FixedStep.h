#pragma once

namespace rp {

// The window's simulation clock: the world steps in fixed slices of `step` seconds,
// as many as the real time since the last frame holds. A stall (a breakpoint, a
// window drag, a slow machine) is caught up by at most `maxSteps` steps in one frame
// and the rest of it dropped, so the game slows down for a moment instead of running
// a burst of frames nobody sees.
class FixedStep {
public:
    explicit FixedStep(double step = 1.0 / 60.0, int maxSteps = 5) : step_(step), maxSteps_(maxSteps) {}

    // The steps due at `now` (seconds, any origin). The first call starts the clock.
    int advance(double now);
    // Forgets the time since the last call (the window was minimised): the next
    // advance counts from `now`.
    void restart(double now);

    double step() const { return step_; }
    // Seconds of real time not yet stepped, less than one step after advance().
    double pending() const { return pending_; }

private:
    double step_;
    int maxSteps_;
    double last_ = 0;
    double pending_ = 0;
    bool started_ = false;
};

}  // namespace rp
