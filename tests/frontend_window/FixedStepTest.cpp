/*
 * Checks the fixed-step clock by feeding it made-up times in seconds and counting the steps each
 * advance() returns. No real time passes, so a stall or a clock running backwards is just another
 * number. The first advance() or a restart() sets the time that later calls are measured from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/FixedStep.h"

using namespace rp;

namespace {

// The steps each frame runs when frames come `fps` times a second for `seconds`.
std::vector<int> stepsPerFrame(double fps, double seconds) {
    FixedStep clock;
    std::vector<int> steps;
    clock.advance(0.0);
    const int frames = static_cast<int>(fps * seconds + 0.5);
    // Each time is worked out from the frame number, so rounding errors do not add up over the
    // run.
    for (int f = 1; f <= frames; ++f) steps.push_back(clock.advance(f / fps));
    return steps;
}

int total(const std::vector<int>& v) {
    int n = 0;
    for (int s : v) n += s;
    return n;
}

}  // namespace

TEST(FixedStep, EveryFrameRateStepsSixtyTimesASecond) {
    struct Case {
        double fps;
        int fewest, most;  // steps in one frame
    };
    // The bounds are 60 / fps rounded down and up: 144 fps gives about 0.42 steps a frame, so 0 or
    // 1; 24 gives 2.5, so 2 or 3.
    for (const Case& c : {Case{30, 2, 2}, Case{60, 1, 1}, Case{144, 0, 1}, Case{50, 1, 2}, Case{24, 2, 3}}) {
        SCOPED_TRACE(c.fps);
        const std::vector<int> steps = stepsPerFrame(c.fps, 10.0);
        EXPECT_EQ(total(steps), 600) << "ten seconds are six hundred steps at any frame rate";
        for (int s : steps) {
            EXPECT_GE(s, c.fewest);
            EXPECT_LE(s, c.most);
        }
    }
}

TEST(FixedStep, AStallCatchesUpAtMostTheCapAndDropsTheRest) {
    FixedStep clock(1.0 / 60.0, 5);
    clock.advance(0.0);
    EXPECT_EQ(clock.advance(1.0 / 60.0), 1);
    EXPECT_EQ(clock.advance(1.0 / 60.0 + 2.0), 5) << "two seconds away: five steps, not a hundred and twenty";
    EXPECT_LT(clock.pending(), clock.step()) << "the rest of the stall is gone";
    // One sixtieth after the stalled call, which ended at 2 + 1/60.
    EXPECT_EQ(clock.advance(2.0 + 2.0 / 60.0), 1) << "and the next frame is an ordinary one";

    EXPECT_EQ(clock.advance(2.0 + 5.0 / 60.0), 3) << "a short stall within the cap is caught up whole";
}

TEST(FixedStep, ARestartForgetsTheTimeAwayAndAClockGoingBackStepsNothing) {
    FixedStep clock;
    clock.advance(10.0);
    clock.restart(70.0);  // a minute minimised
    EXPECT_EQ(clock.advance(70.0), 0);
    EXPECT_EQ(clock.advance(70.0 + 1.0 / 60.0), 1);
    // Going back also moves the base to 69, or the next call would return 0.
    EXPECT_EQ(clock.advance(69.0), 0);
    EXPECT_EQ(clock.advance(69.0 + 1.0 / 60.0), 1);
}

TEST(FixedStep, TheFirstFrameStartsTheClockWhateverItsOrigin) {
    FixedStep clock;
    EXPECT_EQ(clock.advance(12345.0), 0);
    EXPECT_EQ(clock.advance(12345.0 + 2.0 / 60.0), 2);
}
