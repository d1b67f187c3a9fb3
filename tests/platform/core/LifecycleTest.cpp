/*
 * Steps small worlds through a few frames and checks the journal that behaviours and systems
 * write, so the order of the moments is itself compared. A test typically builds objects, steps
 * once to get loading and the first frame over, empties the journal, acts, and compares the lines
 * that follow. The sections go from frame order and activation through destruction, failures, the
 * tree and quitting to the turns of systems. Helpers that write hold a plain pointer to the
 * journal, which has to be set before the first step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/JournalFixture.h"

using namespace rp;
using rp::testing::Lines;
using rp::testing::Recorder;

namespace {

struct Lifecycle : ::testing::Test, rp::testing::WorldFixture {};

// Notes the frame's fixed points from the systems' side, in the same journal.
struct FramePoints : System {
    explicit FramePoints(World&) {}
    SystemOrder order() const override { return SystemOrder::Sound; }
    Lines* journal = nullptr;
    void onInput(World&) override { journal->push_back("input"); }
    void onPhysics(World&) override { journal->push_back("physics"); }
    void onAfterUpdate(World&) override { journal->push_back("after-update"); }
    void onAfterLateUpdate(World&) override { journal->push_back("after-late"); }
    void onEndFrame(World&) override { journal->push_back("end"); }
};

// Leaves one mark through a delayed call and one through a sequence. Both are set going in
// OnFirstFrame and land in the frame after it, even though the delay is 0.
struct Deferring : Behaviour {
    Lines* journal = nullptr;
    Deferring() { expose("Ring", &Deferring::Ring); }
    void Ring() { journal->push_back("delayed-call"); }
    Sequence Tick() {
        co_await next_frame();
        journal->push_back("sequence");
    }
    void OnFirstFrame() override {
        Invoke("Ring", 0.0f);
        StartSequence("Tick", Tick());
    }
};

}  // namespace

// Loading goes object by object: a is loaded and activated before b is loaded. From OnFirstFrame
// on, each moment runs for both objects before the next one begins. The second step shows that
// load, activate and first do not repeat.
TEST_F(Lifecycle, OneFrameRunsTheMomentsInOrderAndCreationOrder) {
    auto& a = world.create("a");
    auto& b = world.create("b");
    recorder(a, "a");
    recorder(b, "b");
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"a:load", "a:activate", "b:load", "b:activate", "a:first", "b:first",
                              "a:update", "b:update", "a:late", "b:late"}));
    journal.clear();
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"a:update", "b:update", "a:late", "b:late"}));
}

// The first step is dropped because it mixes in loading; in it Deferring queues its call and
// starts its sequence. The second holds each fixed point once, with the delayed call ahead of the
// sequence and both ahead of LateUpdate.
TEST_F(Lifecycle, StepsOfOneFrameComeInTheWrittenOrder) {
    world.system<FramePoints>().journal = &journal;
    world.create("d").add<Deferring>().journal = &journal;
    withRecorder("r");
    world.step(kFrame);
    take();
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"input", "physics", "r:update", "after-update", "delayed-call", "sequence",
                              "r:late", "after-late", "end"}));
}

TEST_F(Lifecycle, ActivationCascadesToTheSubtreeAndLoadsOnlyOnce) {
    auto& parent = world.create("p");
    auto& child = world.create("c", &parent);
    parent.setActive(false);
    recorder(parent, "p");
    recorder(child, "c");
    world.step(kFrame);
    EXPECT_TRUE(journal.empty()) << "inactive objects neither load nor run";
    // No step comes before the comparison: setActive runs the outstanding loads and activations
    // itself, parent before child.
    parent.setActive(true);
    EXPECT_EQ(journal, (Lines{"p:load", "p:activate", "c:load", "c:activate"}));
    journal.clear();
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal, (Lines{"p:deactivate", "c:deactivate", "p:activate", "c:activate"}));
}

// take() drops the lines that the two setActive calls wrote. What remains is a plain frame, so
// load and first are remembered across the pause.
TEST_F(Lifecycle, ReactivationNeitherReloadsNorRepeatsTheFirstFrame) {
    auto& o = withRecorder("o");
    world.step(kFrame);
    o.setActive(false);
    world.step(kFrame);
    o.setActive(true);
    take();
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"o:update", "o:late"}));
}

// An object's own switch is kept apart from its parent's state. The parent's return does not touch
// the child's switch, so only p activates.
TEST_F(Lifecycle, AChildSwitchedOffItselfStaysOffWhenItsParentComesBack) {
    auto& parent = withRecorder("p");
    auto& child = withRecorder("c", &parent);
    world.step(kFrame);
    child.setActive(false);
    parent.setActive(false);
    take();
    parent.setActive(true);
    EXPECT_EQ(journal, (Lines{"p:activate"}));
    EXPECT_FALSE(child.activeInHierarchy());
}

namespace {
// Switches another object off in the middle of its own each-frame step.
struct Switcher : Behaviour {
    Ref<SceneObject> target;
    bool on = false;
    void Update() override { target->setActive(on); }
};
}  // namespace

// The switcher is created first, so its Update precedes that of later. In frame 1 the target has
// had load, activate and first when it is switched off. In frame 2 it is switched on before its
// turn and still gets update and late, without a second first.
TEST_F(Lifecycle, ACascadeTakesEffectInTheMiddleOfTheStepThatCausedIt) {
    auto& s = world.create("s").add<Switcher>();
    auto& later = withRecorder("later");
    s.target = &later;
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"later:load", "later:activate", "later:first", "later:deactivate"}))
        << "switched off before its turn, it does not run this frame";
    take();
    s.on = true;
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"later:activate", "later:update", "later:late"}));
}

TEST_F(Lifecycle, ABehaviourAddedDuringAFrameStartsOnTheNextOne) {
    struct Adder : Behaviour {
        rp::testing::WorldFixture* fx = nullptr;
        void Update() override {
            // The lookup limits this to one child; otherwise each Update would add another. The
            // new recorder gets no moment in the frame that made it, unlike an existing object
            // switched on halfway through a frame.
            if (!object().findChild("late")) fx->withRecorder("late", &object());
        }
    };
    world.create("adder").add<Adder>().fx = this;
    world.step(kFrame);
    EXPECT_TRUE(journal.empty());
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"late:load", "late:activate", "late:first", "late:update", "late:late"}));
}

TEST_F(Lifecycle, DisabledBehavioursSkipTheirStepsUntilEnabled) {
    auto& o = world.create("o");
    auto& r = recorder(o, "r");
    // Disabling holds back activate and first along with the steps, while load still comes; first
    // is only postponed to the frame after enabling. The last comparison has no step before it, so
    // setEnabled(false) runs OnDeactivate itself.
    r.setEnabled(false);
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"r:load"})) << "loading does not wait for enabling";
    r.setEnabled(true);
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"r:activate", "r:first", "r:update", "r:late"}));
    r.setEnabled(false);
    EXPECT_EQ(take(), (Lines{"r:deactivate"}));
}

// ---- destruction -------------------------------------------------------------------

TEST_F(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
    auto& parent = withRecorder("p");
    auto& child = withRecorder("c", &parent);
    Ref<SceneObject> toParent = &parent, toChild = &child;
    Ref<Recorder> toBehaviour = child.get<Recorder>();
    world.step(kFrame);
    take();
    // Marks the parent and, through it, the child, but removes neither yet. The next step passes
    // over their update and late, deactivates parent before child, and leaves all three references
    // empty.
    world.destroy(parent);
    EXPECT_TRUE(toParent) << "still there until the frame ends";
    EXPECT_TRUE(parent.pendingDestroy() && child.pendingDestroy());
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"p:deactivate", "c:deactivate"})) << "no steps while doomed, then deactivation";
    EXPECT_FALSE(toParent);
    EXPECT_FALSE(toChild);
    EXPECT_FALSE(toBehaviour);
    EXPECT_THROW((void)*toChild, MissingReference);
    EXPECT_EQ(world.find("p"), nullptr);
}

namespace {
// Destroys its own object (and optionally another) from inside one of its steps.
struct SelfDestroyer : Behaviour {
    Lines* journal = nullptr;
    Ref<SceneObject> alsoDestroyOnDeactivate;
    void Update() override {
        journal->push_back("update");
        // Only marks the object, so the rest of this method may still use its members. LateUpdate
        // is then skipped, which is why the journal gets no "late" line.
        world().destroy(object());
        journal->push_back("after destroy");
    }
    void LateUpdate() override { journal->push_back("late"); }
    void OnDeactivate() override {
        journal->push_back("deactivate");
        if (alsoDestroyOnDeactivate) world().destroy(*alsoDestroyOnDeactivate);
    }
};
}  // namespace

// self comes first in creation order, so its two lines precede other:update. other is not doomed
// until self deactivates at the frame's end, so it still gets update and late in the frame that
// destroys it.
TEST_F(Lifecycle, DestroyingItselfInsideACallbackFinishesTheCallbackAndTheFrame) {
    auto& self = world.create("self");
    auto& d = self.add<SelfDestroyer>();
    d.journal = &journal;
    auto& other = withRecorder("other");
    d.alsoDestroyOnDeactivate = &other;
    Ref<SceneObject> toSelf = &self, toOther = &other;
    world.step(kFrame);
    EXPECT_EQ(journal, (Lines{"other:load", "other:activate", "other:first", "update", "after destroy",
                              "other:update", "other:late", "deactivate", "other:deactivate"}))
        << "a destruction asked for by a deactivation step is carried out in the same frame end";
    EXPECT_FALSE(toSelf);
    EXPECT_FALSE(toOther);
}

// The child is never loaded, as its parent is off from the start, so it leaves without a
// deactivate line too.
TEST_F(Lifecycle, ADestroyedChildOfAnInactiveParentNeverWakes) {
    auto& parent = world.create("p");
    parent.setActive(false);
    auto& child = withRecorder("c", &parent);
    world.step(kFrame);
    world.destroy(child);
    world.step(kFrame);
    EXPECT_TRUE(journal.empty()) << "detaching it on its way out must not activate it";
    EXPECT_TRUE(parent.children().empty());
}

// ---- failures ----------------------------------------------------------------------

namespace {
// Leaves a mark before and after touching a reference in the step named by failIn.
struct Faulty : Behaviour {
    Lines* journal = nullptr;
    std::string failIn;
    // Stays empty in the tests below, so going through it throws MissingReference.
    Ref<SceneObject> missing;
    std::vector<int> two{1, 2};
    bool useList = false;
    // Registers the method under the name that Invoke is given; the log uses that name too, as
    // Faulty.ReDone.
    Faulty() { expose("ReDone", &Faulty::ReDone); }

    // The access between the two marks throws, so "before" is written and "after" is not. With
    // useList the cause is index 3 in a list of 2 items, otherwise the empty reference.
    void moment(const std::string& step) {
        if (step != failIn) return;
        journal->push_back(step + " before");
        if (useList)
            (void)rp::at(two, 3);
        else
            missing->name = "x";
        journal->push_back(step + " after");
    }
    void OnLoad() override { moment("OnLoad"); }
    void OnActivate() override { moment("OnActivate"); }
    void OnFirstFrame() override {
        moment("OnFirstFrame");
        // Started only for the case that needs it, so the other cases have no delayed call or
        // sequence beside the step under test.
        if (failIn == "ReDone") Invoke("ReDone", 0.0f);
        if (failIn == "Fly") StartSequence("Fly", Fly());
    }
    void Update() override { moment("Update"); }
    void LateUpdate() override { moment("LateUpdate"); }
    void ReDone() { moment("ReDone"); }
    Sequence Fly() {
        // Puts the failure after a suspension, so the exception leaves a resumed sequence and not
        // OnFirstFrame.
        co_await next_frame();
        moment("Fly");
    }
};
}  // namespace

TEST_F(Lifecycle, AMissingReferenceLeavesTheRestOfTheStepUndoneAndIsLoggedAsOneLine) {
    struct Case {
        std::string step;
        bool useList;
        std::string line;
        int times;  // once-only steps fail once, each-frame steps on each of the 3 frames
    };
    const std::vector<Case> cases = {
        {"OnLoad", false, "error: Faulty.OnLoad: missing reference to SceneObject", 1},
        {"OnActivate", false, "error: Faulty.OnActivate: missing reference to SceneObject", 1},
        {"OnFirstFrame", false, "error: Faulty.OnFirstFrame: missing reference to SceneObject", 1},
        {"Update", false, "error: Faulty.Update: missing reference to SceneObject", 3},
        {"LateUpdate", false, "error: Faulty.LateUpdate: missing reference to SceneObject", 3},
        {"ReDone", false, "error: Faulty.ReDone: missing reference to SceneObject", 1},
        {"Fly", false, "error: Faulty.Fly: missing reference to SceneObject", 1},
        {"Update", true, "error: Faulty.Update: index 3 outside a list of 2", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case gets its own world, so the log holds the errors of this case alone and can be
        // compared whole.
        World w{1};
        Lines lines;
        auto& f = w.create("faulty").add<Faulty>();
        f.journal = &lines;
        f.failIn = c.step;
        f.useList = c.useList;
        // Created after the faulty object, so its turn follows the failing one; its 3 updates and
        // 3 lates show that the exception ends one step and not the frame.
        auto& next = w.create("next").add<rp::testing::Recorder>();
        next.journal = &lines;
        next.id = "next";
        w.run(3);
        // Builds c.times copies of the line: an Update failing in 3 frames must log 3 equal errors
        // and no others, a failed OnLoad just 1, as it is not tried again.
        EXPECT_EQ(w.log().errors(), Lines(static_cast<size_t>(c.times), c.line));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.step + " before"), c.times);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.step + " after"), 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "next:update"), 3) << "the frame goes on";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "next:late"), 3);
    }
}

TEST_F(Lifecycle, AFailedStepDoesNotStopTheBehavioursLaterSteps) {
    World w{1};
    Lines lines;
    auto& f = w.create("faulty").add<Faulty>();
    f.journal = &lines;
    f.failIn = "Update";
    // Two frames fail in Update and then one in LateUpdate, which makes 3 errors. Had the first
    // failure switched the behaviour off, the count would have stopped at 1.
    w.run(2);
    f.failIn = "LateUpdate";
    w.step(kFrame);
    EXPECT_EQ(w.log().errors().size(), 3u);
    EXPECT_EQ(w.log().count("error: Faulty.LateUpdate: missing reference to SceneObject"), 1);
}

// ---- the tree ----------------------------------------------------------------------

TEST_F(Lifecycle, AnObjectCannotBecomeItsOwnAncestor) {
    auto& a = world.create("a");
    auto& b = world.create("b", &a);
    auto& c = world.create("c", &b);
    // c already hangs under a through b, so this would close a ring; the next call is the shortest
    // such ring. Both are refused with a logged error and the tree stays as it was, so switching b
    // off still reaches c.
    a.setParent(&c);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(world.log().count("error: cannot put a under c: it is its own ancestor"), 1);
    EXPECT_EQ(world.log().count("error: cannot put a under a: it is its own ancestor"), 1);
    b.setActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
}

// The object's own switch stays on, but its place under an inactive parent decides. Both moves
// write their line without a step between, and the return brings no second load.
TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDeactivates) {
    auto& off = world.create("off");
    off.setActive(false);
    auto& o = withRecorder("o");
    world.step(kFrame);
    take();
    o.setParent(&off);
    EXPECT_EQ(take(), (Lines{"o:deactivate"}));
    o.setParent(nullptr);
    EXPECT_EQ(take(), (Lines{"o:activate"}));
}

// ---- application quit --------------------------------------------------------------

TEST_F(Lifecycle, QuitRunsEveryLoadedBehavioursQuitStepOnce) {
    withRecorder("a");
    auto& loadedThenOff = withRecorder("off");
    auto& never = world.create("never");
    never.setActive(false);
    recorder(never, "never");
    world.step(kFrame);
    // Switched off only after loading, so it still gets its quit step. The object that was off
    // from the start was not loaded and gets none. The second quit() adds no lines.
    loadedThenOff.setActive(false);
    take();
    world.quit();
    world.quit();
    EXPECT_EQ(journal, (Lines{"a:quit", "off:quit"}));
    EXPECT_TRUE(world.hasQuit());
}

namespace {
// An exit button: destroys something and quits from inside the frame.
struct QuitButton : Behaviour {
    Ref<SceneObject> doomed;
    void Update() override {
        // Once the object is gone the reference is empty, and dereferencing it in a later frame
        // would throw before quit() is reached.
        if (doomed) world().destroy(*doomed);
        world().quit();
    }
};
}  // namespace

// The button is created first, so the quit is asked for ahead of the other updates. The frame
// still runs to its end, including the destruction requested just before the quit.
TEST_F(Lifecycle, QuitInsideAFrameLetsTheFrameFinish) {
    auto& button = world.create("button").add<QuitButton>();
    auto& doomed = withRecorder("doomed");
    withRecorder("after");
    button.doomed = &doomed;
    Ref<SceneObject> toDoomed = &doomed;
    world.step(kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after:update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after:late"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "doomed:update"), 0);
    EXPECT_FALSE(toDoomed) << "destroyed at the end of the frame";
}

// ---- systems -----------------------------------------------------------------------

namespace {
struct Late : System {
    explicit Late(World&) {}
    SystemOrder order() const override { return SystemOrder::Sound; }
    int physics = 0, ends = 0;
    void onPhysics(World&) override { ++physics; }
    void onEndFrame(World&) override { ++ends; }
};
// Makes another system on first use from inside its own hook, as a trigger handler
// reaching the sound manager for the first time does.
struct Early : System {
    explicit Early(World&) {}
    SystemOrder order() const override { return SystemOrder::Physics; }
    void onPhysics(World& w) override { w.system<Late>(); }
};
}  // namespace

// The second system is made during the physics hook of frame 1. A count of 3 after 3 frames means
// it had its turn in that very hook; starting with frame 2 would give 2.
TEST_F(Lifecycle, ASystemMadeInsideAHookTakesPartAtOnce) {
    world.system<Early>();
    world.run(3);
    auto* late = world.findSystem<Late>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->physics, 3);
    EXPECT_EQ(late->ends, 3);
}

namespace {
// Three systems sharing the hooks after the each-frame steps, as the ad events, the
// animators and the navigation agents do; each notes its turns.
template <SystemOrder O>
struct Turns : System {
    // The order is a template argument, so each order gives a separate type and one world can hold
    // a system of each.
    explicit Turns(World&) {}
    Lines* journal = nullptr;
    std::string name;
    SystemOrder order() const override { return O; }
    void onAfterUpdate(World&) override { journal->push_back(name + ":after-update"); }
    void onQuit(World&) override { journal->push_back(name + ":quit"); }
};
using Ads = Turns<SystemOrder::Ads>;
using Animators = Turns<SystemOrder::Animation>;
using Agents = Turns<SystemOrder::Navigation>;
}  // namespace

TEST_F(Lifecycle, SystemsTakeTheirTurnsByTheirOrderWhateverOrderTheyWereMadeIn) {
    const Lines expected = {"ads:after-update", "animators:after-update", "agents:after-update",
                            "ads:quit",         "animators:quit",         "agents:quit"};
    // Must start sorted: next_permutation returns false when it wraps round to the sorted
    // arrangement, so only from 0, 1, 2 does the loop cover all 6 orders.
    std::vector<int> made = {0, 1, 2};
    do {
        World w(1);
        Lines journal;
        auto make = [&](int which) {
            auto enrol = [&](auto& s, const char* name) {
                s.journal = &journal;
                s.name = name;
            };
            if (which == 0) enrol(w.system<Ads>(), "ads");
            if (which == 1) enrol(w.system<Animators>(), "animators");
            if (which == 2) enrol(w.system<Agents>(), "agents");
        };
        for (int which : made) make(which);
        w.step(kFrame);
        w.quit();
        EXPECT_EQ(journal, expected) << "made in the order " << made[0] << made[1] << made[2];
    } while (std::next_permutation(made.begin(), made.end()));
}

namespace {
// Makes a system whose turn in the same hook has passed: it waits for the next frame.
struct MakesAnEarlierOne : System {
    explicit MakesAnEarlierOne(World&) {}
    Lines* journal = nullptr;
    SystemOrder order() const override { return SystemOrder::Navigation; }
    void onAfterUpdate(World& w) override {
        journal->push_back("agents:after-update");
        auto& ads = w.system<Ads>();
        ads.journal = journal;
        ads.name = "ads";
    }
};
}  // namespace

// Frame 1 writes only the agents line, since the turn for ads comes earlier in the hook and has
// passed once that system exists. Frame 2 writes ads, then agents, which makes three lines.
TEST_F(Lifecycle, ASystemMadeInsideAHookAfterItsTurnWaitsForTheNextFrame) {
    world.system<MakesAnEarlierOne>().journal = &journal;
    world.run(2);
    EXPECT_EQ(journal, (Lines{"agents:after-update", "ads:after-update", "agents:after-update"}));
}

TEST_F(Lifecycle, TheHeadlessLoopStopsOnceTheGameHasQuit) {
    struct Quitter : Behaviour {
        int frames = 0;
        void Update() override {
            if (++frames == 3) world().quit();
        }
    };
    auto& q = world.create("q").add<Quitter>();
    // Up to 10 frames are asked for, but the quit in the third Update ends the loop after that
    // frame, which still counts.
    world.run(10);
    EXPECT_EQ(q.frames, 3);
    EXPECT_EQ(world.time().frameCount, 3u);
}
