/*
 * Checks that an Animator changes state on the right frame and that an AnimationCurve gives the
 * right value at, between and beyond its keys. The animator tests share a fixture with one
 * Animator on an object in its own World and a small graph of states. A test sets triggers or
 * booleans, steps the world so that transitions can fire, then reads the current state, hooks,
 * time or movement. Frames last 0.1 s, so a 0.5 s state is left on the fifth frame after the one
 * that entered it. The curve tests need no world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"

using namespace rp;

namespace {

constexpr float kFrame = 0.1f;

// Notes every state entry it sees.
struct NoteEntry : StateHook {
    // The tests keep their own shared pointer to the hook, so they can read this list after the
    // animator has called it.
    std::vector<std::string> entered;
    void OnStateEnter(Animator&, const std::string& state) override { entered.push_back(state); }
};

struct Graph : ::testing::Test {
    World world{1};
    Animator& anim = world.create("runner").add<Animator>();

    void SetUp() override {
        anim.addState({"Run", 1.0f, true});
        anim.addState({"Jump", 0.5f, false});
        // Root motion of 2 units a second along the object's own z: at 0.1 s a frame that is 0.2
        // units, the figure the root motion test expects.
        anim.addState({"Slide", 0.4f, false, true, {0, 0, 2}});
        anim.addState({"Fall", 1.0f, false});
        anim.addState({"Idle", 1.0f, true});
        anim.addTransition(AnimTransition::Trigger("Run", "Jump", "Jump"));
        anim.addTransition(AnimTransition::End("Jump", "Run"));
        anim.addTransition(AnimTransition::Trigger("Run", "Slide", "Slip"));
        anim.addTransition(AnimTransition::End("Slide", "Run"));
        anim.addTransition(AnimTransition::Bool("Any", "Fall", "IsGrounded", false));
        anim.addTransition(AnimTransition::Bool("Fall", "Run", "IsGrounded", true));
        anim.addTransition(AnimTransition::Trigger("", "Idle", "Stop"));
        // Fall is entered from any state while IsGrounded is false, so this is set before the
        // first frame to let the tests begin in Run.
        anim.SetBool("IsGrounded", true);
    }
};

}  // namespace

TEST_F(Graph, TransitionsFireOnTriggersBooleansAndTheEndOfAState) {
    auto falls = std::make_shared<NoteEntry>();
    anim.addHook("Fall", falls);
    // The rows run in order on one animator, each starting from the state the row before left
    // behind, so they can't be reordered or run alone. For the jump, one frame enters it, four
    // more bring it to 0.4 s of its 0.5 s, and the next one ends it.
    struct Case {
        const char* what;
        std::function<void(Animator&)> act;
        int frames;
        const char* state;
    } cases[] = {
        {"starts in the first state", [](Animator&) {}, 1, "Run"},
        {"a trigger jumps", [](Animator& a) { a.SetTrigger("Jump"); }, 1, "Jump"},
        {"the jump is not over yet", [](Animator&) {}, 4, "Jump"},
        {"its end goes back to running", [](Animator&) {}, 1, "Run"},
        {"a trigger with no way out of this state waits", [](Animator& a) { a.SetTrigger("Nope"); }, 3,
         "Run"},
        {"a boolean from any state", [](Animator& a) { a.SetBool("IsGrounded", false); }, 1, "Fall"},
        {"a boolean from any state does not re-enter", [](Animator&) {}, 5, "Fall"},
        {"the boolean back", [](Animator& a) { a.SetBool("IsGrounded", true); }, 1, "Run"},
        {"a trigger from any state", [](Animator& a) { a.SetTrigger("Stop"); }, 1, "Idle"},
    };
    for (auto& c : cases) {
        c.act(anim);
        world.run(c.frames, kFrame);
        EXPECT_EQ(anim.currentState(), c.state) << c.what;
    }
    // IsGrounded stayed false for five more frames after Fall was entered, yet the hook ran once:
    // a transition from any state does not restart the state it leads to.
    EXPECT_EQ(falls->entered.size(), 1u);
}

TEST_F(Graph, ATriggerStaysSetUntilUsedOrReset) {
    world.step(kFrame);
    anim.SetBool("IsGrounded", false);
    world.step(kFrame);
    anim.SetTrigger("Jump");  // nothing leaves Fall on "Jump": it waits
    world.run(3, kFrame);
    EXPECT_TRUE(anim.isTriggerSet("Jump"));
    anim.SetBool("IsGrounded", true);
    // One transition is taken per frame. This step goes from Fall to Run although Jump is already
    // set, and the next step uses the trigger and clears it.
    world.step(kFrame);
    EXPECT_EQ(anim.currentState(), "Run");
    world.step(kFrame);
    EXPECT_EQ(anim.currentState(), "Jump");
    EXPECT_FALSE(anim.isTriggerSet("Jump"));

    // The jump ends on the fifth of these frames, which leaves one spare frame in Run before Slip
    // is tried.
    world.run(6, kFrame);
    anim.SetTrigger("Slip");
    anim.ResetTrigger("Slip");
    world.step(kFrame);
    EXPECT_EQ(anim.currentState(), "Run");
}

TEST_F(Graph, HooksRunOnEveryEntryOfTheirStateAndTheHistoryKeepsEveryTrigger) {
    auto jumps = std::make_shared<NoteEntry>();
    auto runs = std::make_shared<NoteEntry>();
    anim.addHook("Jump", jumps);
    anim.addHook("Run", runs);
    world.step(kFrame);
    for (int i = 0; i < 2; ++i) {
        anim.SetTrigger("Jump");
        // Seven frames hold a whole jump: one to enter it, five to play its 0.5 s and return to
        // Run, one to spare. With the entry at the start, that makes three entries into Run for
        // two jumps.
        world.run(7, kFrame);
    }
    // No transition uses this trigger and no frame follows it, so the history must be written when
    // the trigger is set, not when it is used.
    anim.SetTrigger("HusbandHit");
    EXPECT_EQ(jumps->entered, (std::vector<std::string>{"Jump", "Jump"}));
    EXPECT_EQ(runs->entered, (std::vector<std::string>{"Run", "Run", "Run"}));
    EXPECT_EQ(anim.triggerHistory(), (std::vector<std::string>{"Jump", "Jump", "HusbandHit"}));
}

TEST_F(Graph, AFailingHookIsLoggedAndTheStateIsStillEntered) {
    struct Broken : StateHook {
        void OnStateEnter(Animator&, const std::string&) override { throw MissingReference("no ground"); }
    };
    // The exception must not escape the step: its message goes to the world's log under the name
    // of the hook method, and Jump still becomes the current state.
    anim.addHook("Jump", std::make_shared<Broken>());
    world.step(kFrame);
    anim.SetTrigger("Jump");
    world.step(kFrame);
    EXPECT_EQ(anim.currentState(), "Jump");
    EXPECT_EQ(world.log().errors(), (std::vector<std::string>{"error: Animator.OnStateEnter: no ground"}));
}

TEST_F(Graph, NormalisedTimeCountsOnInLoopsAndStopsAtTheEndOtherwise) {
    world.run(15, kFrame);
    EXPECT_NEAR(anim.normalizedTime(), 1.5f, 1e-4f);  // Run loops over 1 s
    anim.SetTrigger("Jump");
    // The frame that enters Jump leaves its time at zero, so the two frames after it give 0.2 s of
    // 0.5 s, or 0.4.
    world.step(kFrame);
    world.run(2, kFrame);
    EXPECT_NEAR(anim.normalizedTime(), 0.4f, 1e-4f);
    world.time().timeScale = 0;
    world.run(10, kFrame);
    EXPECT_NEAR(anim.normalizedTime(), 0.4f, 1e-4f);
    EXPECT_EQ(anim.currentState(), "Jump");
}

TEST_F(Graph, RootMotionMovesTheObjectAlongItsOwnAxesOnlyWhenApplied) {
    anim.transform().setEulerAngles({0, 90, 0});  // forward is +x
    world.step(kFrame);
    anim.SetTrigger("Slip");
    world.step(kFrame);  // enters Slide
    // Taken after the entry frame, so that the difference below covers exactly one frame of
    // sliding.
    glm::vec3 start = anim.transform().position();
    world.step(kFrame);
    EXPECT_NEAR(anim.deltaPosition().x, 0.2f, 1e-5f);
    EXPECT_NEAR(anim.transform().position().x - start.x, 0.2f, 1e-5f);

    // With this off the movement is still worked out and reported in deltaPosition, but the
    // transform is left alone.
    anim.applyRootMotion = false;
    glm::vec3 held = anim.transform().position();
    world.step(kFrame);
    EXPECT_NEAR(anim.deltaPosition().x, 0.2f, 1e-5f);
    EXPECT_EQ(anim.transform().position(), held);
    world.run(3, kFrame);  // back to Run: no root motion
    EXPECT_EQ(anim.currentState(), "Run");
    EXPECT_EQ(anim.deltaPosition(), glm::vec3(0));
}

TEST_F(Graph, ReactivationStartsAgainFromTheDefaultState) {
    world.step(kFrame);
    anim.SetBool("IsGrounded", false);
    world.step(kFrame);
    anim.SetTrigger("Stop");
    anim.object().setActive(false);
    // The reset happens in the switch itself: the checks below pass without a step in between.
    anim.object().setActive(true);
    EXPECT_EQ(anim.currentState(), "Run");
    EXPECT_FALSE(anim.isTriggerSet("Stop"));
    EXPECT_FALSE(anim.GetBool("IsGrounded"));  // booleans are kept
}

TEST(AnimationCurve, EvaluatesLinearlyOrSmoothlyAndHoldsOutsideItsKeys) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve peak({{0, 0}, {1, 1}, {2, 0}}, AnimationCurve::Mode::Linear);
    AnimationCurve smoothPeak({{0, 0}, {1, 1}, {2, 0}});
    smoothPeak.smoothTangents();
    struct Case {
        const char* what;
        // The last row binds this to a temporary. Brace initialisation of an aggregate extends the
        // temporary's life to that of the array; a constructor taking the curve would leave the
        // reference dangling.
        const AnimationCurve& curve;
        float t, value;
    } cases[] = {
        {"line inside", line, 0.5f, 1.0f},
        {"line before", line, -3, 0},
        {"line after", line, 9, 4},
        {"ease at a quarter", ease, 0.25f, 0.15625f},
        {"ease half way", ease, 0.5f, 0.5f},
        {"peak rising", peak, 0.5f, 0.5f},
        {"peak falling", peak, 1.75f, 0.25f},
        {"smooth peak at the key", smoothPeak, 1, 1},
        // Catmull-Rom: slope 1 at 0, 0 at the top: h10 + h01 at s = 0.5.
        {"smooth peak rising", smoothPeak, 0.5f, 0.625f},
        {"empty curve", AnimationCurve(), 0.3f, 0},
    };
    for (auto& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.value, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve c;
    c.mode = AnimationCurve::Mode::Linear;
    c.addKey(2, 20);
    c.addKey(0, 0);
    c.addKey(1, 5);
    c.addKey(1, 10);  // replaces the key at 1
    ASSERT_EQ(c.keys().size(), 3u);
    // Halfway from 0 to 10. Had the first key at 1 won, with its value of 5, this would be 2.5.
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(c.evaluate(1.5f), 15);
}
