/*
 * Checks how the physics step reports overlapping colliders when at least one of the pair is a
 * trigger. An object gets a collider and a behaviour that writes its reports to a journal, the
 * world is stepped, and the gathered lines are mostly compared whole, so order and duplicates
 * count as much as content. The cases take a pair from enter through stay to exit, and end it by
 * motion, switching off, destruction or a changed flag, also from inside a handler. Some also
 * count the pairs and colliders the physics system still holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

using namespace rp;

namespace {

// Journals every trigger report it receives as "self enter other".
struct Listener : Behaviour {
    // Must be set before the first report arrives, since note() writes through it unchecked. The
    // tests set it right after add().
    std::vector<std::string>* journal = nullptr;
    // Optional reaction to an entry. It runs after the entry's own line is written, so whatever it
    // sets off appears later in the journal.
    std::function<void(Collider&)> onEnter;
    void note(const char* what, Collider& other) {
        journal->push_back(name() + " " + what + " " + other.name());
    }
    void OnTriggerEnter(Collider& other) override {
        note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { note("stay", other); }
    void OnTriggerExit(Collider& other) override { note("exit", other); }
};

struct Triggers : ::testing::Test {
    World world{1};
    std::vector<std::string> journal;

    // Puts a collider and a Listener on one new object, for solids as well as triggers, so that
    // both sides of a pair are heard. The order of the calls is the order of collider creation,
    // which the expected lines depend on.
    template <class C = BoxCollider>
    C& body(const std::string& name, glm::vec3 at, bool trigger, SceneObject* parent = nullptr) {
        auto& o = world.create(name, parent);
        o.transform.setPosition(at);
        auto& c = o.add<C>();
        c.isTrigger = trigger;
        o.add<Listener>().journal = &journal;
        return c;
    }
    // Needs a collider whose object carries a Listener, as body() makes them, because the result
    // of get() is dereferenced directly.
    Listener& listener(Collider& c) { return *c.object().get<Listener>(); }
    void step() { world.step(1.0f / 60); }
    // Hands over the lines and leaves the journal empty, so the next check sees only what was
    // reported after this call.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    using Lines = std::vector<std::string>;
};

}  // namespace

TEST_F(Triggers, EnterStayExitReachBothSidesWithTheOtherCollider) {
    body("gate", {0, 0, 0}, true);
    auto& ball = body<SphereCollider>("ball", {0, 0, -5}, false);
    step();
    EXPECT_TRUE(take().empty());

    // With both shapes at their default size, a centre distance of 0.8 overlaps, while the 1.01
    // used further down does not.
    ball.transform().setPosition({0, 0, 0.8f});
    step();
    EXPECT_EQ(take(), (Lines{"gate enter ball", "ball enter gate"}));
    step();
    EXPECT_EQ(take(), (Lines{"gate stay ball", "ball stay gate"}))
        << "one stay per step, never with the entry";
    step();
    EXPECT_EQ(take(), (Lines{"gate stay ball", "ball stay gate"}));

    ball.transform().setPosition({0, 0, 1.01f});  // just clear of the gate's far face
    step();
    EXPECT_EQ(take(), (Lines{"gate exit ball", "ball exit gate"}));
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(Triggers, OnlyPairsWithATriggerBetweenLiveCollidersReport) {
    struct Case {
        const char* what;
        bool aTrigger, bTrigger;
        std::function<void(Collider& a, Collider& b)> setUp;
        bool reports;
    };
    // Both boxes stay at the default position and so overlap fully. Only the flags and the
    // switched-off part decide whether anything is reported.
    const std::vector<Case> cases = {
        {"trigger and solid", true, false, [](Collider&, Collider&) {}, true},
        {"two triggers", true, true, [](Collider&, Collider&) {}, true},
        {"two solids", false, false, [](Collider&, Collider&) {}, false},
        {"disabled trigger", true, false, [](Collider& a, Collider&) { a.setEnabled(false); }, false},
        {"disabled solid", true, false, [](Collider&, Collider& b) { b.setEnabled(false); }, false},
        {"inactive object", true, false, [](Collider&, Collider& b) { b.object().setActive(false); }, false},
        {"inactive parent", true, false,
         [](Collider&, Collider& b) { b.object().parent()->setActive(false); }, false},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so that colliders of an earlier case can't overlap these
        // and add lines.
        World w(1);
        std::vector<std::string> j;
        auto make = [&](const char* name, bool trigger, SceneObject* parent) -> Collider& {
            auto& o = w.create(name, parent);
            auto& col = o.add<BoxCollider>();
            col.isTrigger = trigger;
            o.add<Listener>().journal = &j;
            return col;
        };
        auto& a = make("a", c.aTrigger, nullptr);
        // The parent exists for the last case, which switches b off from above without touching
        // b's own object or collider.
        auto& holder = w.create("holder");
        auto& b = make("b", c.bTrigger, &holder);
        // Runs before the first step, so a switched-off side never gets as far as an entry.
        c.setUp(a, b);
        w.step(1.0f / 60);
        EXPECT_EQ(!j.empty(), c.reports) << c.what;
    }
}

TEST_F(Triggers, LeavingThePlayReportsTheExitToBothSidesAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Collider& volume, Collider& visitor)> leave;
        // Also decides whether the loop goes on: after a destruction the visitor reference is
        // dead, so the loop has to skip the return part.
        std::function<void(Collider& volume, Collider& visitor)> comeBack;  // empty: gone for good
        // Switching off reports inside the call itself. Destruction is carried out at the end of
        // the frame, so the pair still gets a stay in that step before its exit.
        bool exitAtEndOfFrame;
    };
    const std::vector<Case> cases = {
        {"visitor disabled", [](Collider&, Collider& v) { v.setEnabled(false); },
         [](Collider&, Collider& v) { v.setEnabled(true); }, false},
        {"volume disabled", [](Collider& t, Collider&) { t.setEnabled(false); },
         [](Collider& t, Collider&) { t.setEnabled(true); }, false},
        {"visitor deactivated", [](Collider&, Collider& v) { v.object().setActive(false); },
         [](Collider&, Collider& v) { v.object().setActive(true); }, false},
        {"visitor's parent deactivated",
         [](Collider&, Collider& v) { v.object().parent()->setActive(false); },
         [](Collider&, Collider& v) { v.object().parent()->setActive(true); }, false},
        {"visitor destroyed", [](Collider&, Collider& v) { v.world().destroy(v.object()); }, nullptr, true},
        {"visitor's parent destroyed",
         [](Collider&, Collider& v) { v.world().destroy(*v.object().parent()); }, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w(1);
        std::vector<std::string> j;
        auto& volumeObject = w.create("volume");
        auto& volume = volumeObject.add<BoxCollider>();
        volume.isTrigger = true;
        volumeObject.add<Listener>().journal = &j;
        auto& carrier = w.create("carrier");
        auto& visitorObject = w.create("visitor", &carrier);
        auto& visitor = visitorObject.add<SphereCollider>();
        visitorObject.add<Listener>().journal = &j;
        w.step(1.0f / 60);
        // An assertion rather than an expectation, because an exit means nothing unless the pair
        // was first entered.
        ASSERT_EQ(j, (Lines{"volume enter visitor", "visitor enter volume"}));
        j.clear();

        c.leave(volume, visitor);
        if (c.exitAtEndOfFrame) {
            EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
            w.step(1.0f / 60);
            EXPECT_EQ(j, (Lines{"volume stay visitor", "visitor stay volume", "volume exit visitor",
                                "visitor exit volume"}));
        } else {
            EXPECT_EQ(j, (Lines{"volume exit visitor", "visitor exit volume"}));
        }
        j.clear();
        // The pair must be forgotten together with its exit. A pair left behind could report again
        // in the next step.
        EXPECT_EQ(w.system<PhysicsWorld>().pairCount(), 0u);
        w.step(1.0f / 60);
        EXPECT_TRUE(j.empty()) << "no second exit, no stay";
        EXPECT_EQ(w.system<PhysicsWorld>().colliderCount(), 1u) << "what left the play left the sweep";
        if (!c.comeBack) continue;

        // Nothing has moved since the exit, yet the return counts as a new entry rather than a
        // stay, because the old pair was dropped.
        c.comeBack(volume, visitor);
        EXPECT_TRUE(j.empty()) << "the new entry waits for the physics step";
        w.step(1.0f / 60);
        EXPECT_EQ(j, (Lines{"volume enter visitor", "visitor enter volume"}));
    }
}

TEST_F(Triggers, SwitchingAVolumeToSolidEndsItsOverlaps) {
    auto& gate = body("gate", {0, 0, 0}, true);
    body("wall", {0, 0, 0.5f}, false);
    step();
    take();
    // The shapes keep overlapping at a distance of 0.5, so the exit comes from the flag alone. Two
    // solids make no reporting pair, and setting the flag back makes the same unmoved pair enter
    // again.
    gate.isTrigger = false;
    step();
    EXPECT_EQ(take(), (Lines{"gate exit wall", "wall exit gate"}));
    gate.isTrigger = true;
    step();
    EXPECT_EQ(take(), (Lines{"gate enter wall", "wall enter gate"}));
}

// Pairs are told by the creation order of their first collider, then of their second, and the
// earlier one of a pair hears first. With runner, far, near and side that gives runner-far,
// runner-near, runner-side, far-near, far-side, near-side. Entries and stays share this one
// sequence, so the runner's new entries come before the volumes' stays although the runner arrived
// last.
TEST_F(Triggers, ReportsComeInColliderCreationOrder) {
    auto& runner = body<SphereCollider>("runner", {0, 0, -10}, false);
    body("far", {0, 0, 0.6f}, true);
    body("near", {0, 0, 0}, true);
    body("side", {0.3f, 0, 0.3f}, true);
    step();
    take();  // the three volumes overlap one another as well
    runner.transform().setPosition({0.2f, 0, 0.3f});
    step();
    EXPECT_EQ(take(), (Lines{"runner enter far", "far enter runner", "runner enter near", "near enter runner",
                             "runner enter side", "side enter runner", "far stay near", "near stay far",
                             "far stay side", "side stay far", "near stay side", "side stay near"}));
}

TEST_F(Triggers, ADeactivationInsideAnEntryIsToldAfterTheEntryIsOut) {
    auto& coin = body("coin", {0, 0, 0}, true);
    auto& wife = body<SphereCollider>("wife", {0, 0, 0}, true);
    // The wife's first listener collects the coin the moment she touches it.
    listener(wife).onEnter = [](Collider& other) { other.object().setActive(false); };
    step();
    EXPECT_EQ(take(), (Lines{"coin enter wife", "wife enter coin", "coin exit wife", "wife exit coin"}));
    step();
    EXPECT_TRUE(take().empty());
    coin.object().setActive(true);
    step();
    EXPECT_EQ(take(), (Lines{"coin enter wife", "wife enter coin", "coin exit wife", "wife exit coin"}));
}

TEST_F(Triggers, DestroyingTheOtherObjectInsideAnEntryIsSafe) {
    body("hurdle", {0, 0, 0}, true);
    auto& thrown = body<SphereCollider>("thrown", {0, 0, 0}, false);
    // This runs for both of the thrown object's pairs. The hurdle is marked for destruction during
    // the first pair, yet its pair with the second volume is still entered, and the exits later
    // repeat the pair order of the entries.
    listener(thrown).onEnter = [](Collider& other) { other.world().destroy(other.object()); };
    body("second", {0, 0, 0.2f}, true);
    step();
    // The destroyed stay in play until the end of the frame, then leave reporting their exits.
    EXPECT_EQ(take(), (Lines{"hurdle enter thrown", "thrown enter hurdle", "hurdle enter second",
                             "second enter hurdle", "thrown enter second", "second enter thrown",
                             "hurdle exit thrown", "thrown exit hurdle", "hurdle exit second",
                             "second exit hurdle", "thrown exit second", "second exit thrown"}));
    EXPECT_EQ(world.find("hurdle"), nullptr);
    EXPECT_EQ(world.find("second"), nullptr);
    step();
    EXPECT_TRUE(take().empty());
    // Only the thrown object's collider is left.
    EXPECT_EQ(world.system<PhysicsWorld>().colliderCount(), 1u);
}

TEST_F(Triggers, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    struct Broken : Behaviour {
        // Left unset on purpose, so that using it in the handler raises the missing reference
        // error that the log line quotes.
        Ref<SceneObject> target;
        void OnTriggerEnter(Collider&) override { target->setActive(false); }
    };
    auto& gate = body("gate", {0, 0, 0}, true);
    // The gate now carries a Listener from body(), then Broken, then another Listener. Two "gate
    // enter ball" lines therefore show that the failure in the middle stopped neither the
    // behaviour after it nor the report to the ball.
    gate.object().add<Broken>();
    gate.object().add<Listener>().journal = &journal;
    body("ball", {0, 0, 0}, false);
    step();
    EXPECT_EQ(world.log().count("error: Broken.OnTriggerEnter: missing reference to SceneObject"), 1);
    EXPECT_EQ(take(), (Lines{"gate enter ball", "gate enter ball", "ball enter gate"}));
}
