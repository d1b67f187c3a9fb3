/*
 * Checks when delayed calls and sequences (coroutines that wait for frames or seconds) get
 * through, and what ends them early. The fixture holds one behaviour that notes the frame number
 * each time one of its calls or sequences arrives. A test starts some work, runs the world for a
 * number of frames and compares the noted frames with the expected ones. Sixty frames make a
 * second here, so a 3 s delay is due on frame 180.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/JournalFixture.h"

using namespace rp;
using rp::testing::Lines;

namespace {

// Marks the frame on which each of its delayed calls and sequences gets through.
struct Timed : Behaviour {
    std::vector<std::pair<std::string, uint64_t>> marks;
    Timed() {
        // Invoke finds methods by these names; one that isn't exposed can't be called that way and
        // is logged as an error.
        expose("ReDone", &Timed::ReDone);
        expose("Other", &Timed::Other);
        expose("StartsASequence", &Timed::StartsASequence);
    }
    void mark(const std::string& what) { marks.emplace_back(what, world().time().frameCount); }
    void ReDone() { mark("ReDone"); }
    void Other() { mark("Other"); }
    void StartsASequence() {
        mark("StartsASequence");
        StartSequence("Spawned", Waits(next_frame(), "Spawned"));
    }
    // Both parameters are taken by value because a coroutine keeps its own copies of them. A
    // reference to a caller's string could dangle by the time the wait is over and the label is
    // read.
    Sequence Waits(SequenceWait wait, std::string label) {
        co_await wait;
        mark(label);
    }
    Sequence Forever(std::string label) {
        // Never finishes by itself, so it shows how a sequence is ended from outside. Its first
        // mark comes on the frame after it starts.
        for (;;) {
            co_await next_frame();
            mark(label);
        }
    }
    // Gives the frame of the first mark only, or 0 if there is none, so tests that care about
    // repeats use count as well.
    uint64_t frameOf(const std::string& what) const {
        for (auto& [w, f] : marks)
            if (w == what) return f;
        return 0;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (auto& [w, f] : marks) n += w == what;
        return n;
    }
};

struct DeferredWork : ::testing::Test, rp::testing::WorldFixture {
    SceneObject& holder = world.create("holder");
    Timed& timed = holder.add<Timed>();
    // Wakes the new behaviour without stepping, so the tests start with the frame count still at
    // zero.
    DeferredWork() { world.wakePending(); }
};

}  // namespace

TEST_F(DeferredWork, ADelayedCallRunsAfterItsDelayInScaledSeconds) {
    timed.Invoke("ReDone", 3.0f);
    EXPECT_TRUE(timed.IsInvoking("ReDone"));
    // Well over twice the delay, so a call that wrongly repeated would show up in the count.
    world.run(400);
    EXPECT_EQ(timed.frameOf("ReDone"), 180u);
    EXPECT_EQ(timed.count("ReDone"), 1);
    EXPECT_FALSE(timed.IsInvoking("ReDone"));
}

TEST_F(DeferredWork, WaitsOfZeroOrLessLastOneFrame) {
    const std::vector<std::pair<std::string, SequenceWait>> waits = {
        {"scaled 0", wait_scaled(0)}, {"scaled -1", wait_scaled(-1)}, {"real 0", wait_real(0)},
        {"real -2", wait_real(-2)},   {"next frame", next_frame()},
    };
    // Starts from frame 5 so that frame 6 can only mean one frame after the start.
    world.run(5);
    for (auto& [label, wait] : waits) timed.StartSequence(label, timed.Waits(wait, label));
    timed.Invoke("ReDone", 0.0f);
    timed.Invoke("Other", -1.0f);
    world.run(3);
    for (auto& [label, wait] : waits) EXPECT_EQ(timed.frameOf(label), 6u) << label;
    EXPECT_EQ(timed.frameOf("ReDone"), 6u);
    EXPECT_EQ(timed.frameOf("Other"), 6u);
}

TEST_F(DeferredWork, ALongScaledWaitEndsOnTheFrameItsSecondsAddUpTo) {
    timed.StartSequence("Scaled", timed.Waits(wait_scaled(7.5), "Scaled"));
    timed.StartSequence("Real", timed.Waits(wait_real(7.5), "Real"));
    timed.Invoke("ReDone", 7.5f);
    // A sixtieth of a second has no exact binary form, so 450 of them added up may fall just short
    // of 7.5 or just past it. The wait must still end on frame 450, neither one early nor one
    // late.
    world.run(460);
    EXPECT_EQ(timed.frameOf("Scaled"), 450u);
    EXPECT_EQ(timed.frameOf("Real"), 450u);
    EXPECT_EQ(timed.frameOf("ReDone"), 450u);
}

TEST_F(DeferredWork, AWaitStartedMidRunCountsFromItsOwnStart) {
    world.run(37);
    timed.StartSequence("Scaled", timed.Waits(wait_scaled(7.5), "Scaled"));
    world.run(460);
    EXPECT_EQ(timed.frameOf("Scaled"), 37u + 450u);
}

TEST_F(DeferredWork, TimeScaleZeroFreezesScaledWaitsAndDelayedCallsButNotRealOnes) {
    world.time().timeScale = 0.0f;
    timed.Invoke("ReDone", 0.5f);
    timed.StartSequence("Scaled", timed.Waits(wait_scaled(0.5), "Scaled"));
    timed.StartSequence("Real", timed.Waits(wait_real(4.0), "Real"));
    timed.StartSequence("Frame", timed.Waits(next_frame(), "Frame"));
    // Ten seconds of real time pass here: the 4 s real wait ends on frame 240 and the one-frame
    // wait on frame 1, while the scaled ones gain nothing.
    world.run(600);
    EXPECT_EQ(timed.frameOf("Real"), 240u);
    EXPECT_EQ(timed.frameOf("Frame"), 1u);
    EXPECT_EQ(timed.count("ReDone"), 0);
    EXPECT_EQ(timed.count("Scaled"), 0);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, kFrame);

    world.time().timeScale = 1.0f;
    // The frozen waits still need their full 0.5 s, which is 30 frames after the 600 frozen ones:
    // frame 630.
    world.run(40);
    EXPECT_EQ(timed.frameOf("ReDone"), 630u);
    EXPECT_EQ(timed.frameOf("Scaled"), 630u);
}

TEST_F(DeferredWork, HalfTimeScaleDoublesTheFramesOfAScaledWait) {
    world.time().timeScale = 0.5f;
    timed.Invoke("ReDone", 1.0f);
    world.run(200);
    // Each frame now counts for half of a sixtieth, so one scaled second takes 120 frames.
    EXPECT_EQ(timed.frameOf("ReDone"), 120u);
}

TEST_F(DeferredWork, SequencesStopByNameAndOthersGoOn) {
    timed.StartSequence("A", timed.Forever("A"));
    timed.StartSequence("B", timed.Forever("B"));
    world.run(3);
    timed.StopSequence("A");
    EXPECT_FALSE(timed.IsRunning("A"));
    EXPECT_TRUE(timed.IsRunning("B"));
    world.run(3);
    EXPECT_EQ(timed.count("A"), 3);
    EXPECT_EQ(timed.count("B"), 6);
}

TEST_F(DeferredWork, DeactivationEndsSequencesForGoodAndReactivationDoesNotResumeThem) {
    timed.StartSequence("A", timed.Forever("A"));
    world.run(2);
    holder.setActive(false);
    EXPECT_FALSE(timed.IsRunning("A"));
    world.run(2);
    holder.setActive(true);
    world.run(2);
    // Only the two marks from before the switch: the sequence was dropped, not paused.
    EXPECT_EQ(timed.count("A"), 2);
}

TEST_F(DeferredWork, DeactivatingAnAncestorEndsTheSequencesBelowIt) {
    auto& parent = world.create("parent");
    holder.setParent(&parent);
    timed.StartSequence("A", timed.Forever("A"));
    timed.setEnabled(false);
    world.run(2);
    EXPECT_EQ(timed.count("A"), 2) << "disabling the behaviour alone leaves its sequences running";
    // Checked without a step in between, so the sequences must end inside this call.
    parent.setActive(false);
    EXPECT_FALSE(timed.IsRunning("A")) << "even a disabled behaviour's sequences end with the object";
}

TEST_F(DeferredWork, ASequenceCannotStartOnAnInactiveObject) {
    holder.setActive(false);
    timed.StartSequence("A", timed.Forever("A"));
    EXPECT_FALSE(timed.IsRunning("A"));
    EXPECT_TRUE(
        world.log().contains("error: Timed.StartSequence: sequence A not started: the object is inactive"));
}

TEST_F(DeferredWork, ADelayedCallSurvivesDeactivation) {
    timed.Invoke("ReDone", 1.0f);
    world.run(10);
    holder.setActive(false);
    world.run(60);
    // Unlike a sequence, the call keeps its place and its clock: it still runs on frame 60, though
    // the object has been off since frame 10.
    EXPECT_EQ(timed.frameOf("ReDone"), 60u);
}

TEST_F(DeferredWork, DestructionDropsDelayedCallsAndSequences) {
    timed.Invoke("ReDone", 1.0f);
    timed.StartSequence("A", timed.Forever("A"));
    world.run(10);
    world.destroy(holder);
    world.run(2);
    EXPECT_EQ(world.scheduler().pendingCalls(), 0u);
    EXPECT_EQ(world.scheduler().runningSequences(), 0u);
    // Goes past frame 60, when the call would have been due, to show that nothing reaches for the
    // destroyed behaviour.
    world.run(100);
    EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(DeferredWork, CancelInvokeDropsOnlyTheNamedCall) {
    timed.Invoke("ReDone", 0.5f);
    timed.Invoke("Other", 0.5f);
    timed.CancelInvoke("ReDone");
    world.run(60);
    EXPECT_EQ(timed.count("ReDone"), 0);
    EXPECT_EQ(timed.count("Other"), 1);
}

TEST_F(DeferredWork, CallsDueTogetherAllRunEvenWhenOneStartsASequence) {
    // Due first among the three, it starts a sequence while the due calls are still being gone
    // through, and the other two must not be skipped for it. The new sequence waits for a frame of
    // its own, 31.
    timed.Invoke("StartsASequence", 0.5f);
    timed.Invoke("ReDone", 0.5f);
    timed.Invoke("Other", 0.5f);
    world.run(40);
    EXPECT_EQ(timed.frameOf("StartsASequence"), 30u);
    EXPECT_EQ(timed.frameOf("ReDone"), 30u);
    EXPECT_EQ(timed.frameOf("Other"), 30u);
    EXPECT_EQ(timed.frameOf("Spawned"), 31u);
}

TEST_F(DeferredWork, InvokingAnUnknownMethodIsLoggedAndDoesNothing) {
    timed.Invoke("NoSuchThing", 0.1f);
    world.run(30);
    EXPECT_EQ(world.log().errors(), (Lines{"error: Timed.Invoke: no method named NoSuchThing"}));
    // The name is rejected when Invoke is called, so nothing is left waiting.
    EXPECT_FALSE(timed.IsInvoking("NoSuchThing"));
}

TEST_F(DeferredWork, ASequenceRunsAtOnceUpToItsFirstWait) {
    // The lambda captures nothing and takes the behaviour as a parameter on purpose: the lambda
    // object is gone once this statement ends, and captures read after the wait would go with it.
    // The reference stays good because the behaviour lives on in the world.
    timed.StartSequence("Now", [](Timed& t) -> Sequence {
        t.mark("started");
        co_await next_frame();
        t.mark("resumed");
    }(timed));
    EXPECT_EQ(timed.count("started"), 1);
    EXPECT_EQ(timed.count("resumed"), 0);
    world.step(kFrame);
    EXPECT_EQ(timed.count("resumed"), 1);
    EXPECT_FALSE(timed.IsRunning("Now"));
}
