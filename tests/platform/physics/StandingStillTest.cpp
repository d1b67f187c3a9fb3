/*
 * Lets two colliders rest together or apart for some steps, changes one thing, and checks that the
 * enter, exit and stay messages are right from the next step on. Small behaviours on the objects
 * write what they hear, such as "gate exit box", into one list owned by the fixture. Tests with a
 * settling phase clear that list afterwards, so what remains was caused by the change or by the
 * steps that follow it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

using namespace rp;

namespace {

// Each line starts with the hearer's own name, which is how a test tells the two sides of a pair
// apart. `lines` must be set before a step can report a contact, since the callbacks use it
// unchecked.
struct Journal : Behaviour {
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(Collider& other) override { lines->push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { lines->push_back(name() + " exit " + other.name()); }
};
// Hears only the stays, through a base of its own.
struct StayOnly : Behaviour {
    std::vector<std::string>* lines = nullptr;
    void OnTriggerStay(Collider& other) override { lines->push_back(name() + " stay " + other.name()); }
};
// Adds nothing itself: whatever decides that a behaviour hears stays must also notice a callback
// inherited from a base.
struct StayHeir : StayOnly {};

// The physics world keeps the shapes of volumes that stand still and the answers for
// pairs of them. Each case changes one thing about a pair that has stood still for a
// while — through the public fields, as game code does — and the reports must follow.
struct StandingStill : ::testing::Test {
    std::vector<std::string> lines;

    // Gives the object a Journal but no collider; the caller adds the shape it needs.
    SceneObject& volume(World& w, const std::string& name, glm::vec3 at, SceneObject* parent = nullptr) {
        auto& o = w.create(name, parent);
        o.transform.setLocalPosition(at);
        o.add<Journal>().lines = &lines;
        return o;
    }
    // The first step reports any overlap there is from the start, and the rest leave the pair
    // unchanged. Clearing comes last, so that first entry is not taken for an effect of the
    // change.
    void settle(World& w) {
        for (int i = 0; i < 5; ++i) w.step(1.0f / 60);
        lines.clear();
    }
};

}  // namespace

TEST_F(StandingStill, AChangeToAStillPairIsSeenWhereverItIsMade) {
    using O = SceneObject&;
    using Change = std::function<void(SceneObject & rig, SceneObject & holder, SceneObject & box,
                                      SceneObject & gate, SceneObject & elsewhere)>;
    struct Case {
        const char* what;
        Change change;
        bool startsInside;
        std::vector<std::string> expected;
    };
    // The gate is a sphere of radius 1 at the origin and the box has half size 0.5. Starting
    // outside, the box is centred at x 3 with its near face at 2.5, so a gate radius of 3 or a box
    // width of 8 reaches across, and scaling the rig to 0.1 brings the centre to 0.3. Two rows
    // change the parent: the local position is kept, so the box jumps with its new parent. When
    // the gate stops being a trigger, both are solid and the contact must end although nothing
    // moved.
    const std::vector<Case> cases = {
        {"box moved out",
         [](O, O, O box, O, O) {
             box.transform.setLocalPosition(box.transform.localPosition() * glm::vec3(0, 1, 1) +
                                            glm::vec3(5, 0, 0));
         },
         true,
         {"gate exit box"}},
        {"holder moved in",
         [](O, O holder, O, O, O) {
             holder.transform.setLocalPosition(holder.transform.localPosition() * glm::vec3(0, 1, 1));
         },
         false,
         {"gate enter box"}},
        {"rig scaled down",
         [](O rig, O, O, O, O) { rig.transform.setLocalScale(glm::vec3(0.1f)); },
         false,
         {"gate enter box"}},
        {"box size grown",
         [](O, O, O box, O, O) { box.get<BoxCollider>()->size.x = 8; },
         false,
         {"gate enter box"}},
        {"box centre shifted",
         [](O, O, O box, O, O) { box.get<BoxCollider>()->center.x = 5; },
         true,
         {"gate exit box"}},
        {"gate radius grown",
         [](O, O, O, O gate, O) { gate.get<SphereCollider>()->radius = 3.0f; },
         false,
         {"gate enter box"}},
        {"gate no longer a trigger",
         [](O, O, O, O gate, O) { gate.get<SphereCollider>()->isTrigger = false; },
         true,
         {"gate exit box"}},
        {"holder put elsewhere",
         [](O, O holder, O, O, O elsewhere) { holder.setParent(&elsewhere); },
         true,
         {"gate exit box"}},
        {"box put under the rig",
         [](O rig, O, O box, O, O) { box.setParent(&rig); },
         false,
         {"gate enter box"}},
        {"everything written back as it was",
         [](O rig, O holder, O box, O, O) {
             // Writing equal values may count as a change, but the pair still overlaps as before,
             // so neither an exit nor a second entry may be reported.
             rig.transform.setLocalPosition(rig.transform.localPosition());
             holder.transform.setLocalRotation(holder.transform.localRotation());
             box.get<BoxCollider>()->size = box.get<BoxCollider>()->size;
         },
         true,
         {}},
    };
    for (const auto& c : cases) {
        World world(1);
        auto& rig = world.create("rig");
        auto& holder = world.create("holder", &rig);
        // Only the holder is offset; the box stays at its local origin, so moving, scaling or
        // swapping a parent is enough to carry it in or out.
        holder.transform.setLocalPosition({c.startsInside ? 0.0f : 3.0f, 0, 0});
        auto& box = volume(world, "box", {0, 0, 0}, &holder);
        box.add<BoxCollider>();
        auto& gate = volume(world, "gate", {0, 0, 0});
        auto& sphere = gate.add<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 1.0f;
        auto& elsewhere = world.create("elsewhere");
        elsewhere.transform.setLocalPosition({0, 50, 0});
        settle(world);

        // Nothing tells the physics world about the change. The single step after it has to find
        // out by itself, and a report that came one step late would fail.
        c.change(rig, holder, box, gate, elsewhere);
        world.step(1.0f / 60);
        // The box has a Journal too and may write lines of its own. Keeping those that begin with
        // "gate " leaves one side, so the order between the sides does not matter.
        std::vector<std::string> gateSide;
        for (const auto& l : lines)
            if (l.rfind("gate ", 0) == 0) gateSide.push_back(l);
        EXPECT_EQ(gateSide, c.expected) << c.what;
    }
}

TEST_F(StandingStill, AStillPairStaysOncePerStepToAKindThatOnlyHearsStays) {
    World world(1);
    auto& gate = world.create("gate");
    auto& g = gate.add<BoxCollider>();
    g.isTrigger = true;
    gate.add<StayHeir>().lines = &lines;
    auto& crate = world.create("crate");
    crate.add<SphereCollider>();
    crate.add<StayOnly>().lines = &lines;
    // The first step is the entry and the other three bring one stay for each side: six lines,
    // with the gate, made first, leading each time.
    for (int i = 0; i < 4; ++i) world.step(1.0f / 60);
    EXPECT_EQ(lines, (std::vector<std::string>{"gate stay crate", "crate stay gate", "gate stay crate",
                                               "crate stay gate", "gate stay crate", "crate stay gate"}))
        << "the entry step has no stay";
}

TEST_F(StandingStill, AStayReachesWhicheverSideHearsItEvenOneThatStartsHearingLate) {
    struct Case {
        const char* what;
        bool gateHears, crateHears, crateHearsLate;
        std::vector<std::string> expected;  // over the third and fourth steps
    };
    // The listener is looked for on either side, whichever was made first. In the late row it is
    // added between the third and fourth steps, so one line is expected and not two.
    const std::vector<Case> cases = {
        {"the first-made side only", true, false, false, {"gate stay crate", "gate stay crate"}},
        {"the later-made side only", false, true, false, {"crate stay gate", "crate stay gate"}},
        {"a listener added to a pair that already stands", false, false, true, {"crate stay gate"}},
        {"neither side", false, false, false, {}},
    };
    for (const auto& c : cases) {
        // The fixture's list outlives the loop's worlds, so lines from the case before must go.
        lines.clear();
        World world(1);
        auto& gate = world.create("gate");
        gate.add<BoxCollider>().isTrigger = true;
        if (c.gateHears) gate.add<StayOnly>().lines = &lines;
        auto& crate = world.create("crate");
        crate.add<SphereCollider>();
        if (c.crateHears) crate.add<StayOnly>().lines = &lines;
        world.step(1.0f / 60);
        world.step(1.0f / 60);
        // The two steps so far brought the entry and a first stay; from here the list holds the
        // third and fourth steps alone.
        lines.clear();
        world.step(1.0f / 60);
        // The pair has long been standing by now, so who listens cannot be settled once at entry:
        // this newcomer must hear the very next stay.
        if (c.crateHearsLate) crate.add<StayOnly>().lines = &lines;
        world.step(1.0f / 60);
        EXPECT_EQ(lines, c.expected) << c.what;
    }
}
