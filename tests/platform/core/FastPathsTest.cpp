#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/core/JournalFixture.h"

using namespace rp;
using rp::testing::Lines;

namespace {

struct FastPaths : ::testing::Test, rp::testing::WorldFixture {};

// The world matrix worked out from nothing but the local fields, parent first.
glm::mat4 fromScratch(const SceneObject& o) {
    return o.parent() ? fromScratch(*o.parent()) * o.transform.localMatrix() : o.transform.localMatrix();
}

// Behaviours that each override one moment, directly or through a base of their own.
struct OnlyUpdate : Behaviour {
    Lines* journal = nullptr;
    void Update() override { journal->push_back(name() + ":update"); }
};
struct OnlyLate : Behaviour {
    Lines* journal = nullptr;
    void LateUpdate() override { journal->push_back(name() + ":late"); }
};
struct OnlyFirst : Behaviour {
    Lines* journal = nullptr;
    void OnFirstFrame() override { journal->push_back(name() + ":first"); }
};
struct InheritsUpdate : OnlyUpdate {};
// A second Update beside the override: the name alone no longer tells.
struct OverloadsUpdate : Behaviour {
    Lines* journal = nullptr;
    void Update() override { journal->push_back(name() + ":update"); }
    void Update(int) {}
};

struct Switcher : Behaviour {
    Lines* journal = nullptr;
    std::function<void()> onUpdate;
    void Update() override {
        journal->push_back(name() + ":update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

}  // namespace

// Every write goes straight into the public fields, after the matrix has been read once,
// and the next read must see it wherever in the chain it was made.
TEST_F(FastPaths, WorldValuesFollowEveryLocalChangeAfterARead) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& top, SceneObject& mid, SceneObject& leaf, SceneObject& other)> change;
    };
    const std::vector<Case> cases = {
        {"own position",
         [](auto&, auto&, auto& leaf, auto&) {
             leaf.transform.setLocalPosition(leaf.transform.localPosition() + glm::vec3(2, 0, 0));
         }},
        {"own scale",
         [](auto&, auto&, auto& leaf, auto&) {
             leaf.transform.setLocalScale({1, 3, 1});
         }},
        {"parent rotation",
         [](auto&, auto& mid, auto&, auto&) {
             mid.transform.rotate({0, 1, 0}, 30.0f, Space::Self);
         }},
        {"grandparent position",
         [](auto& top, auto&, auto&, auto&) {
             top.transform.setLocalPosition(top.transform.localPosition() - glm::vec3(0, 0, 7));
         }},
        {"grandparent scale", [](auto& top, auto&, auto&,
                                 auto&) { top.transform.setLocalScale(top.transform.localScale() * 0.5f); }},
        {"new parent", [](auto&, auto&, auto& leaf, auto& other) { leaf.setParent(&other); }},
        {"parent kept, world pose kept",
         [](auto&, auto&, auto& leaf, auto& other) { leaf.setParent(&other, true); }},
        {"no parent", [](auto&, auto&, auto& leaf, auto&) { leaf.setParent(nullptr); }},
        {"parent put elsewhere", [](auto&, auto& mid, auto&, auto& other) { mid.setParent(&other); }},
        {"same value written back",
         [](auto&, auto& mid, auto&, auto&) {
             mid.transform.setLocalPosition(mid.transform.localPosition());
         }},
        {"world position set",
         [](auto&, auto&, auto& leaf, auto&) {
             leaf.transform.setPosition({4, 5, 6});
         }},
    };
    for (const auto& c : cases) {
        World w(1);
        auto& top = w.create("top");
        auto& mid = w.create("mid", &top);
        auto& leaf = w.create("leaf", &mid);
        auto& other = w.create("other");
        top.transform.setLocalPosition({1, 0, 10});
        top.transform.rotate({0, 1, 0}, 90.0f, Space::Self);
        mid.transform.setLocalPosition({0, 1, 2});
        mid.transform.setLocalScale({2, 2, 2});
        leaf.transform.setLocalPosition({0.5f, 0, 0});
        other.transform.setLocalPosition({-3, 0, 0});
        other.transform.rotate({1, 0, 0}, 45.0f, Space::Self);
        (void)leaf.transform.worldMatrix();
        (void)leaf.transform.position();
        const uint64_t before = leaf.transform.worldVersion();

        c.change(top, mid, leaf, other);

        const glm::mat4 expected = fromScratch(leaf);
        EXPECT_EQ(leaf.transform.worldMatrix(), expected) << c.what;
        EXPECT_EQ(leaf.transform.position(), glm::vec3(expected[3])) << c.what;
        EXPECT_EQ(leaf.transform.transformPoint({0, 0, 1}), glm::vec3(expected * glm::vec4(0, 0, 1, 1)))
            << c.what;
        if (std::string(c.what) == "same value written back")
            EXPECT_EQ(leaf.transform.worldVersion(), before) << "nothing changed, nothing to work out";
        else
            EXPECT_NE(leaf.transform.worldVersion(), before) << c.what;
    }
}

// The dispatcher calls only the kinds that override a moment; each must still get its
// own moment, in creation order, after its first frame, copies included.
TEST_F(FastPaths, EachKindGetsTheMomentItOverrides) {
    auto& a = world.create("a");
    a.add<OnlyUpdate>().journal = &journal;
    auto& b = world.create("b");
    b.add<OnlyLate>().journal = &journal;
    auto& c = world.create("c");
    c.add<OnlyFirst>().journal = &journal;
    auto& d = world.create("d");
    d.add<InheritsUpdate>().journal = &journal;
    auto& e = world.create("e");
    e.add<OverloadsUpdate>().journal = &journal;
    auto& quiet = world.create("quiet");
    quiet.add<Behaviour>();
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"c:first", "a:update", "d:update", "e:update", "b:late"}));

    auto& copy = world.instantiate(d);
    copy.name = "d2";
    auto& lateCopy = world.instantiate(b);
    lateCopy.name = "b2";
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"a:update", "d:update", "e:update", "d2:update", "b:late", "b2:late"}));

    d.setActive(false);
    e.get<OverloadsUpdate>()->setEnabled(false);
    world.destroy(b);
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"a:update", "d2:update", "b2:late", "a:update", "d2:update", "b2:late"}));

    d.setActive(true);
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"a:update", "d:update", "d2:update", "b2:late"}));
}

// A kind that overrides only its first frame, made switched off, has it when it is
// first switched on, and once only.
TEST_F(FastPaths, AFirstFrameWaitsForTheFirstActiveFrame) {
    auto& o = world.create("late starter");
    o.setActive(false);
    o.add<OnlyFirst>().journal = &journal;
    for (int i = 0; i < 3; ++i) world.step(kFrame);
    EXPECT_TRUE(take().empty());
    o.setActive(true);
    world.step(kFrame);
    o.setActive(false);
    o.setActive(true);
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"late starter:first"}));
}

// Look-ups by kind keep a list per kind between calls; it must follow every behaviour
// added, copied and destroyed since, subclasses included, in creation order.
TEST_F(FastPaths, LookUpsByKindFollowTheBehavioursAsTheyComeAndGo) {
    auto& a = world.create("a");
    auto* ua = &a.add<OnlyUpdate>();
    ua->journal = &journal;
    a.add<OnlyLate>().journal = &journal;
    EXPECT_EQ(world.findAll<OnlyUpdate>(), (std::vector<OnlyUpdate*>{ua}));

    auto& b = world.create("b");
    auto* ub = &b.add<InheritsUpdate>();
    ub->journal = &journal;
    auto& c = world.instantiate(a);
    auto* uc = c.get<OnlyUpdate>();
    EXPECT_EQ(world.findAll<OnlyUpdate>(), (std::vector<OnlyUpdate*>{ua, ub, uc}));
    EXPECT_EQ(world.findAll<InheritsUpdate>(), (std::vector<InheritsUpdate*>{ub}));
    EXPECT_EQ(world.findAll<OnlyLate>().size(), 2u) << "a kind asked for the first time late";

    world.destroy(a);
    EXPECT_EQ(world.findFirst<OnlyUpdate>(), ub) << "on its way out";
    world.step(kFrame);
    auto& d = world.create("d");
    auto* ud = &d.add<OnlyUpdate>();
    ud->journal = &journal;
    EXPECT_EQ(world.findAll<OnlyUpdate>(), (std::vector<OnlyUpdate*>{ub, uc, ud}));
    EXPECT_EQ(world.findAll<OnlyLate>(), (std::vector<OnlyLate*>{c.get<OnlyLate>()}));

    b.setActive(false);
    EXPECT_EQ(world.findFirst<OnlyUpdate>(), uc);
    EXPECT_EQ(world.findAll<OnlyUpdate>(true).size(), 3u);
    world.clearScene();
    EXPECT_TRUE(world.findAll<OnlyUpdate>(true).empty());
    EXPECT_EQ(world.findFirst<InheritsUpdate>(), nullptr);
}

namespace {
// A kind that is not a behaviour itself, mixed into classes beside Behaviour: its part
// sits at an offset of its own in each class.
struct Labelled {
    virtual ~Labelled() = default;
    std::string label;
};
struct LabelledUpdate : OnlyUpdate, Labelled {};
struct LabelledLate : Labelled, OnlyLate {};
}  // namespace

// Look-ups gather a kind from the lists of every class that is of it: behaviours of
// several classes made in turns since the last look come back in creation order, and a
// kind reached through a second base comes back as that part of each.
TEST_F(FastPaths, LookUpsByKindGatherEveryClassOfTheKindInCreationOrder) {
    EXPECT_TRUE(world.findAll<Labelled>().empty());
    std::vector<Labelled*> labelled;
    std::vector<OnlyUpdate*> updaters;
    for (int i = 0; i < 6; ++i) {
        auto& o = world.create("o" + std::to_string(i));
        if (i % 3 == 0) {
            auto& b = o.add<LabelledUpdate>();
            labelled.push_back(&b);
            updaters.push_back(&b);
        } else if (i % 3 == 1) {
            labelled.push_back(&o.add<LabelledLate>());
        } else {
            updaters.push_back(&o.add<OnlyUpdate>());
        }
        if (i % 3 != 2) labelled.back()->label = "label " + std::to_string(i);
        if (i == 2) {
            EXPECT_EQ(world.findAll<Labelled>(), labelled) << "looked up half way";
            EXPECT_EQ(world.findAll<OnlyUpdate>(), updaters);
        }
    }
    EXPECT_EQ(world.findAll<Labelled>(), labelled);
    EXPECT_EQ(world.findAll<OnlyUpdate>(), updaters);
    EXPECT_EQ(world.findFirst<Labelled>()->label, "label 0");
    EXPECT_EQ(world.findAll<OnlyLate>().size(), 2u);
}

// Only behaviours on active objects are walked, so a step that switches objects on or off
// changes the walk under its feet: each behaviour must still get its turn in creation
// order if it is on when its turn comes, and a turn already passed waits for next frame.
TEST_F(FastPaths, ObjectsSwitchedDuringAPassKeepTheirTurns) {
    auto updater = [&](const std::string& n) -> SceneObject& {
        auto& o = world.create(n);
        o.add<OnlyUpdate>().journal = &journal;
        return o;
    };
    auto& before = updater("before");
    updater("passed");
    auto& sw = world.create("switch").add<Switcher>();
    sw.journal = &journal;
    auto& off = updater("off");
    auto& flicker = updater("flicker");
    auto& on = updater("on");
    auto& under = world.create("parent");
    auto& child = updater("child");
    child.setParent(&under);
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"before:update", "passed:update", "switch:update", "off:update",
                             "flicker:update", "on:update", "child:update"}));

    before.setActive(false);
    on.setActive(false);
    under.setActive(false);
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"passed:update", "switch:update", "off:update", "flicker:update"}));

    sw.onUpdate = [&] {
        before.setActive(true);  // its turn has passed
        off.setActive(false);
        flicker.setActive(false);
        flicker.setActive(true);
        on.setActive(true);
        under.setActive(true);
        updater("made now");  // waits for the next frame like any new behaviour
    };
    world.step(kFrame);
    EXPECT_EQ(take(),
              (Lines{"passed:update", "switch:update", "flicker:update", "on:update", "child:update"}));
    world.step(kFrame);
    EXPECT_EQ(take(), (Lines{"before:update", "passed:update", "switch:update", "flicker:update", "on:update",
                             "child:update", "made now:update"}));
}
