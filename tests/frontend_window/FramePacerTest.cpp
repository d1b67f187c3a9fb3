#include <gtest/gtest.h>

#include <cmath>

#include "frontend/FramePacer.h"

using namespace rp;

namespace {

// A display at 60 Hz. Each frame takes `drawSeconds` to draw; when the pacer trusts
// vsync and the display honours it, the swap then waits for the next refresh. Returns
// the frames presented in `seconds`.
int framesPresented(FramePacer& pacer, double drawSeconds, bool displayHonoursVsync, double seconds = 2.0) {
    const double refresh = 1.0 / 60;
    double now = 0;
    int frames = 0;
    while (now < seconds) {
        now += drawSeconds;
        if (pacer.trustsVsync() && displayHonoursVsync) now = std::ceil(now / refresh - 1e-9) * refresh;
        ++frames;
        const double wait = pacer.wait(now, true);
        EXPECT_GE(wait, 0.0);
        now += wait;
    }
    return frames;
}

}  // namespace

TEST(FramePacer, KeepsToTheRateAskedForWhateverTheDisplayDoes) {
    struct Case {
        const char* what;
        int fps;
        bool vsync, honoured;
        double draw;
        int fewest, most;  // frames in two seconds
        bool trustsVsyncAfter;
    };
    const Case cases[] = {
        {"vsync the display honours", -1, true, true, 0.002, 119, 121, true},
        // The frames watched before vsync is given up on come as fast as they draw.
        {"vsync accepted, swaps return at once", -1, true, false, 0.001, 119, 150, false},
        {"no vsync: the display's rate by sleeping", -1, false, false, 0.001, 119, 121, false},
        {"frames slower than the display keep vsync", -1, true, true, 0.04, 40, 51, true},
        {"a rate asked for", 30, true, true, 0.002, 59, 61, false},
        {"a rate above the display's", 144, true, true, 0.001, 287, 289, false},
        {"uncapped, as fast as it draws", 0, true, true, 0.001, 1999, 2001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(c.fps, c.vsync, 60.0);
        const int frames = framesPresented(pacer, c.draw, c.honoured);
        EXPECT_GE(frames, c.fewest);
        EXPECT_LE(frames, c.most);
        EXPECT_EQ(pacer.trustsVsync(), c.trustsVsyncAfter);
    }
}

TEST(FramePacer, AHeldFrameSleepsOutItsPeriodEvenUnderVsync) {
    FramePacer pacer(-1, true, 60.0);
    double now = 0;
    int frames = 0;
    for (; now < 1.0; ++frames) now += 0.0005 + pacer.wait(now + 0.0005, false);
    EXPECT_NEAR(frames, 60, 1) << "nothing to swap, so nothing waits but the pacer";
    EXPECT_TRUE(pacer.trustsVsync()) << "held frames say nothing about the display";
}

TEST(FramePacer, ASlowFrameIsNotMadeUpWithABurst) {
    FramePacer pacer(60, false, 60.0);
    double now = 0;
    now += pacer.wait(now, true);
    now += 0.5;  // a stall
    EXPECT_EQ(pacer.wait(now, true), 0.0);
    EXPECT_NEAR(pacer.wait(now + 0.001, true), 1.0 / 60 - 0.001, 1e-9)
        << "the next frame is a full period on";
}
