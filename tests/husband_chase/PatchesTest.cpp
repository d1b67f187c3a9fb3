/*
 * Drives the pool of street patches through a simulated world and checks which patch is placed,
 * how its slots are reshaped and when it is put away again. The fixtures move a tagged collider
 * through a trigger volume, one tick inside and one outside, and then read active flags,
 * transforms and log lines. Random choices come from a script that is used up in call order, so
 * the queued numbers must follow the exact order of draws in the code under test. Several tests
 * queue one spare number at the end and read it back to prove that nothing else was drawn.
 */
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "ChaseFixture.h"
#include "platform/nav/NavAgent.h"
#include "track/Building.h"
#include "track/DisableTrigger.h"
#include "track/GenerateNextPath.h"
#include "track/Lane.h"
#include "track/NavDisable.h"
#include "track/Patch.h"
#include "track/RandomTrain.h"
#include "track/RecoverJungle.h"

using namespace game;
using Strings = std::vector<std::string>;

namespace {

// A pool of three path patches behind a placement trigger, each with one row of two
// building slots of three variants, and a place per patch.
struct Patches : chase::ChaseWorld {
    rp::SceneObject& placementRoot = world.create("Crossing");
    rp::SceneObject& trigger = world.create("Placement", &placementRoot);
    GenerateNextPath& placement = trigger.add<GenerateNextPath>();
    std::vector<rp::SceneObject*> pool, places;
    std::vector<std::vector<Building*>> slots;
    rp::SceneObject& runner = world.create("Runner");

    // Each patch is switched off before the first tick, so the pool starts out inactive. The
    // trigger is centred at z = 50 and is 2 deep, so it spans 49 to 51, well away from the
    // runner's start at the origin.
    Patches() {
        auto& box = trigger.add<rp::BoxCollider>();
        box.isTrigger = true;
        box.size = {8, 4, 2};
        trigger.transform.setLocalPosition({0, 0, 50});
        for (int p = 0; p < 3; ++p) {
            auto& patch = world.create("Patch " + std::to_string(p));
            auto& shape = patch.add<Patch>();
            auto& row = world.create("Row", &patch).add<Lane>();
            shape.lanes.push_back(&row);
            slots.emplace_back();
            for (int s = 0; s < 2; ++s) {
                auto& slot = world.create("Slot " + std::to_string(s), &patch).add<Building>();
                for (int v = 0; v < 3; ++v)
                    slot.buildings.push_back(&world.create("Variant " + std::to_string(v), &slot.object()));
                row.buildings.push_back(&slot);
                slots.back().push_back(&slot);
            }
            patch.setActive(false);
            pool.push_back(&patch);
            placement.nextPath.push_back(&patch);
            auto& place = world.create("Place " + std::to_string(p));
            // Every place differs in position and heading, so a patch put at the wrong one is
            // noticed: place 0 is at (0, 0, 100), place 1 at (10, 0, 130) turned by 90 degrees,
            // place 2 at (20, 0, 160) turned by 180.
            place.transform.setLocalPosition({float(p) * 10, 0, 100.0f + float(p) * 30});
            place.transform.setLocalRotation(
                glm::angleAxis(glm::radians(90.0f * float(p)), glm::vec3(0, 1, 0)));
            places.push_back(&place);
            placement.pathPos.push_back(&place);
        }
        runner.add<rp::BoxCollider>();
        tick();
    }
    // The tag has to be set before the move, because the trigger sees the runner on the first
    // tick. The second tick takes the runner out again, so that the next call counts as a new
    // entry.
    void runThrough(const std::string& tag) {
        runner.tag = tag;
        runner.transform.setLocalPosition({0, 0, 50});
        tick();
        runner.transform.setLocalPosition({0, 0, 0});
        tick();
    }
    // Gives the index of the shown variant if exactly one is active. Otherwise the result is -1 -
    // count, which is negative and so can't be mistaken for an index: none active gives -1, two
    // give -3, three give -4.
    static int shownVariant(const Building& slot) {
        int shown = -1, count = 0;
        for (int v = 0; v < static_cast<int>(slot.buildings.size()); ++v)
            if (slot.buildings[static_cast<size_t>(v)]->activeSelf()) {
                shown = v;
                ++count;
            }
        return count == 1 ? shown : -1 - count;
    }
};

}  // namespace

TEST_F(Patches, TheHusbandPlacesARandomInactivePatchAtItsPlaceReshaped) {
    struct Case {
        const char* name;
        std::vector<bool> activeBefore;
        // In the second case entries 0 and 2 are busy, so the draws 0, 2 and 0 are rejected and 1
        // is the first to name a free patch.
        std::vector<int> poolDraws;  // drawn until an inactive entry comes up
        int placed;
    };
    const Case cases[] = {
        {"the first draw is free", {false, false, false}, {2}, 2},
        {"busy entries are drawn again", {true, false, true}, {0, 2, 0, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < pool.size(); ++i) pool[i]->setActive(c.activeBefore[i]);
        // Patches switched on just above reshape themselves and draw numbers too. The script is
        // queued after that, so those draws can't use it up, and the log is cleared of whatever
        // the set-up wrote.
        tick();
        world.log().clear();
        for (int d : c.poolDraws) world.random().scriptInts({d});
        // Variants: the reshape on activation, then the one at the new place.
        world.random().scriptInts({0, 1, 2, 1});
        runThrough("Husband");
        // Stops the test on leftovers, since unused numbers would be taken by the next case and
        // shift its draws.
        ASSERT_TRUE(world.random().scriptEmpty());
        const auto& patch = *pool[static_cast<size_t>(c.placed)];
        EXPECT_TRUE(patch.activeSelf());
        EXPECT_EQ(patch.transform.position(), places[static_cast<size_t>(c.placed)]->transform.position());
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(patch.transform.rotation(),
                                      places[static_cast<size_t>(c.placed)]->transform.rotation())),
                    1.0f, 1e-6f);
        // The draws 0, 1, 2, 1 are used slot by slot: the first reshape picks variants 0 and 1,
        // the second picks 2 and 1. Slot 0 therefore tells the two reshapes apart, while slot 1
        // looks the same after both.
        EXPECT_EQ(shownVariant(*slots[static_cast<size_t>(c.placed)][0]), 2) << "the second reshape shows";
        EXPECT_EQ(shownVariant(*slots[static_cast<size_t>(c.placed)][1]), 1);
        // The whole log is compared, so a second placement would fail here as well. The name at
        // the end is that of the trigger's root object, not of the trigger.
        EXPECT_EQ(world.log().lines(),
                  Strings{"Functions called correctly " + std::to_string(c.placed) + " from Crossing"});
    }
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(Patches, NothingIsPlacedForOthersOrWhenThePoolIsOut) {
    for (const char* tag : {"Player", "AI", "HurdleDetector"}) {
        runThrough(tag);
        for (auto* p : pool) EXPECT_FALSE(p->activeSelf()) << tag;
    }
    EXPECT_TRUE(world.log().lines().empty());

    for (auto* p : pool) p->setActive(true);
    tick();
    world.log().clear();
    // The 7 is a marker, not a choice for the pool: with every patch busy the placement must give
    // up without drawing, so the number is still there to be read back below.
    world.random().scriptInts({7});
    runThrough("Husband");
    EXPECT_EQ(world.log().lines(), Strings{"No patch left to place from Crossing"});
    EXPECT_EQ(world.random().range(0, 10), 7) << "it did not go on drawing for a free entry";
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(Patches, AMissingPoolEntryThatComesUpFailsThePlacement) {
    // Clears just the reference held by the placement. The patch object lives on in the pool list,
    // so the loop below can still check that it stayed inactive.
    placement.nextPath[0].reset();
    world.log().clear();
    world.random().scriptInts({0, 1});
    runThrough("Husband");
    for (auto* p : pool) EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(world.log().count("Functions called correctly 1 from Crossing"), 0);
    EXPECT_EQ(errors().size(), 1u);
    // Draw 0 hits the cleared entry and ends the attempt with one error, leaving the 1 in the
    // script. Reading it here also empties the script, so the next run starts with its own 2.
    EXPECT_EQ(world.random().range(0, 10), 1) << "no draw after the missing entry";

    world.random().scriptInts({2});
    runThrough("Husband");
    EXPECT_TRUE(pool[2]->activeSelf());
    EXPECT_EQ(world.log().count("Functions called correctly 2 from Crossing"), 1);
    // The count still stands at the one error from the first run, so the trigger works normally
    // after a failed placement.
    EXPECT_EQ(errors().size(), 1u);
}

TEST(BuildingSlots, ReshapesShowOneVariantAndTrainsChangeOnTwoChancesInTen) {
    struct Case {
        const char* name;
        bool trains;
        int variants;
        // For a train slot the first number is the roll and the second the variant, which is drawn
        // only on a roll of 0 or 1. A plain slot draws its variant straight away. Without variants
        // there is no pick at all, though a train slot still rolls.
        std::vector<int> draws;
        int shows;  // -1: nothing shows
    };
    const Case cases[] = {
        {"a building slot", false, 3, {1}, 1},
        {"a train slot rolls 0", true, 3, {0, 2}, 2},
        {"a train slot rolls 1", true, 3, {1, 0}, 0},
        {"a train slot rolls 2 and keeps its train", true, 3, {2}, 1},
        {"a train slot rolls 9 and keeps its train", true, 3, {9}, 1},
        {"a slot without variants", false, 0, {}, -1},
        {"a train slot without variants", true, 0, {0}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chase::ChaseRig rig;
        auto& slot = rig.world.create("Slot").add<Building>();
        for (int v = 0; v < c.variants; ++v) {
            auto& o = rig.world.create("Variant", &slot.object());
            // Variant 1 being shown beforehand is what the cases that keep their train expect to
            // find. The changing train cases pick 2 and 0, so a change can't be confused with a
            // kept train.
            o.setActive(v == 1);  // it shows variant 1 before
            slot.buildings.push_back(&o);
        }
        rig.tick();
        for (int d : c.draws) rig.world.random().scriptInts({d});
        // Queued behind the case's own draws. One draw too many would take the 5, one too few
        // would leave an earlier number in front of it, and either way the check below would read
        // something else.
        rig.world.random().scriptInts({5});
        if (c.trains)
            slot.ReshapeTrains();
        else
            slot.Reshape();
        EXPECT_EQ(Patches::shownVariant(slot), c.shows == -1 ? -1 : c.shows);
        EXPECT_EQ(rig.world.random().range(0, 10), 5) << "no draw beyond the case's";
        EXPECT_TRUE(rig.errors().empty());
    }
}

TEST(BuildingSlots, SlotsAtTurnsAndTrainGroupsRollOnEveryActivation) {
    chase::ChaseRig rig;
    auto& group = rig.world.create("Trains");
    auto& slot = rig.world.create("Turn Slot", &group).add<Building>();
    // No patch is involved here, so with this flag the slot has to reshape itself when its group
    // is activated.
    slot.atTurn = true;
    auto& trains = group.add<RandomTrain>();
    for (int i = 0; i < 3; ++i) {
        trains.trains.push_back(&rig.world.create("Train", &group));
        slot.buildings.push_back(&rig.world.create("Variant", &slot.object()));
    }
    group.setActive(false);
    rig.tick();
    std::vector<bool> shown;
    // The first three numbers decide train by train whether it shows, 1 for shown and 0 for
    // hidden, and the fourth picks the slot's variant. The group's own component thus draws before
    // the slot on its child object. With 1, 0, 1, 2 trains 0 and 2 show, and so does variant 2.
    for (const std::vector<int>& draws : {std::vector<int>{1, 0, 1, 2}, std::vector<int>{0, 0, 1, 0}}) {
        for (int d : draws) rig.world.random().scriptInts({d});
        group.setActive(true);
        std::vector<int> trainsShown;
        for (auto& t : trains.trains) trainsShown.push_back(t->activeSelf() ? 1 : 0);
        EXPECT_EQ(trainsShown, (std::vector<int>{draws[0], draws[1], draws[2]}));
        EXPECT_EQ(Patches::shownVariant(slot), draws[3]);
        // Switched off again so that the next pass is a real activation and rolls anew.
        group.setActive(false);
    }
    EXPECT_TRUE(rig.world.random().scriptEmpty());
}

namespace {

// A placed patch with a disable trigger behind it, restorable scenery and an agent of its
// own; the wife's slide detector runs through the trigger.
struct Recycling : chase::ChaseWorld {
    rp::SceneObject& patchObject = world.create("Street 4");
    Patch& patch = patchObject.add<Patch>();
    // Not a child of the patch, so switching the patch on or off doesn't touch it directly. Its
    // flag changes through the recovery component on the patch.
    rp::SceneObject& tree = world.create("Fallen Tree");
    rp::NavAgent& agent = world.create("Car", &patchObject).add<rp::NavAgent>();
    rp::SceneObject& triggerRoot = world.create("Street 3");
    rp::SceneObject& trigger = world.create("Disable", &triggerRoot);
    DisableTrigger& disable = trigger.add<DisableTrigger>();
    rp::SceneObject& detector = world.create("Detector");

    // The trigger lies around the origin and spans z from -1 to 1, with the detector waiting
    // outside at -10. The tree starts hidden, which makes its restoration visible to the test.
    Recycling() {
        auto& box = trigger.add<rp::BoxCollider>();
        box.isTrigger = true;
        box.size = {8, 4, 2};
        disable.patchToDisable = &patchObject;
        patchObject.add<RecoverJungle>().patchesNotDisable.push_back(&tree);
        auto& nav = patchObject.add<NavDisable>();
        nav.navMeshAgent = &agent;
        tree.setActive(false);
        detector.add<rp::BoxCollider>();
        detector.transform.setLocalPosition({0, 0, -10});
        tick();
    }
    // Leaves the detector at z = 10, beyond the trigger, with its exit already processed. A later
    // call moves it back to the centre and so enters again.
    void passThrough(const std::string& tag) {
        detector.tag = tag;
        detector.transform.setLocalPosition({0, 0, 0});
        tick();
        detector.transform.setLocalPosition({0, 0, 10});
        tick();
    }
};

}  // namespace

TEST_F(Recycling, APatchLeftBehindGoesTwoSecondsLaterUnlessItWasPlacedAnew) {
    struct Case {
        const char* name;
        const char* tag;
        std::function<void(Recycling&)> meanwhile;  // a second after she has left
        bool putAway;                               // by the countdown
        bool wentAway;                              // at some point, by the countdown or meanwhile
    };
    const Case cases[] = {
        {"left behind", "HurdleDetector", nullptr, true, true},
        {"placed anew meanwhile", "HurdleDetector", [](Recycling& f) { f.patch.ReshapeThePatch(); }, false,
         false},
        {"put away and placed again meanwhile", "HurdleDetector",
         [](Recycling& f) {
             f.patchObject.setActive(false);
             f.patchObject.setActive(true);
         },
         false, true},
        {"the wife's body passes", "Player", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have put the patch away, disabled the agent and brought the tree
        // back, and switching the patch on again doesn't enable the agent. All three are therefore
        // set back by hand.
        patchObject.setActive(true);
        agent.setEnabled(true);
        tree.setActive(false);
        tick();
        world.log().clear();
        passThrough(c.tag);
        const bool counted = std::string(c.tag) == "HurdleDetector";
        EXPECT_EQ(patch.readyToFalse, counted);
        EXPECT_EQ(world.log().lines(),
                  counted ? Strings{"Source Street 3 objective Street 4 trigger Detector"} : Strings{});
        tick(64);
        if (c.meanwhile) c.meanwhile(*this);
        // At 64 ticks a second, 64 + 61 = 125 ticks after the exit is just short of two seconds,
        // so the patch must still be there. The 3 ticks that follow complete the 128.
        tick(61);
        EXPECT_TRUE(patchObject.activeSelf()) << "not before two seconds";
        tick(3);
        // The countdown runs out and logs its line even when the patch was placed anew in the
        // meantime. What the reshape prevents is the switching off, as the next check shows.
        EXPECT_EQ(world.log().count("Patch to disable Street 4"), counted ? 1 : 0);
        EXPECT_EQ(patchObject.activeSelf(), !c.putAway);
        EXPECT_EQ(tree.activeSelf(), c.wentAway) << "restored when put away";
        EXPECT_EQ(agent.enabled(), !c.wentAway);
        EXPECT_FALSE(patch.readyToFalse);
    }
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST(SharedMarkers, OneObjectPerNameFollowsTheLastPatchWithThatMarker) {
    chase::ChaseRig rig;
    // A destroyed object stays in the world's list until the frame is over, so those marked for
    // destruction are left out of the count.
    auto count = [&](const std::string& name) {
        int n = 0;
        for (auto& o : rig.world.objects())
            if (o->name == name && !o->pendingDestroy()) ++n;
        return n;
    };
    auto marker = [&](rp::SceneObject& patch, const char* name, glm::vec3 at, float yaw) {
        // The suffix keeps a patch's own markers out of the count, which looks for the bare names
        // of the shared objects.
        auto& m = rig.world.create(std::string(name) + " Marker", &patch);
        m.transform.setLocalPosition(at);
        m.transform.setLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        return rp::Ref<rp::SceneObject>(m);
    };
    std::vector<Patch*> patches;
    for (int i = 0; i < 3; ++i) {
        auto& o = rig.world.create("Patch " + std::to_string(i));
        o.transform.setLocalPosition({0, 0, 30.0f * float(i)});
        auto& p = o.add<Patch>();
        p.left = marker(o, "Left", {-2.5f, 0, 0}, 10.0f * float(i));
        p.center = marker(o, "Center", {0, 0, 0}, 0);
        if (i < 2) p.right = marker(o, "Right", {2.5f, 0, 0}, 0);  // the last one has none
        patches.push_back(&p);
    }
    rig.tick();  // each reshaped on its activation
    // Reshaped in order, so patch 2 has the last word on left and center. It has no right marker,
    // and the shared one stays where patch 1 put it, at z = 30.
    for (auto* p : patches) p->ReshapeThePatch();
    for (const char* name : {"Left", "Center", "Right"}) EXPECT_EQ(count(name), 1) << name;
    EXPECT_EQ(Patch::l->transform.position(), patches[2]->left->transform.position());
    EXPECT_NEAR(std::abs(glm::dot(Patch::l->transform.rotation(), patches[2]->left->transform.rotation())),
                1.0f, 1e-6f);
    EXPECT_EQ(Patch::c->transform.position(), glm::vec3(0, 0, 60));
    EXPECT_EQ(Patch::r->transform.position(), glm::vec3(2.5f, 0, 30)) << "kept from the last patch with one";

    // A scene change removes them; the next reshape makes them again, once.
    rig.world.destroy(*Patch::l);
    rig.world.destroy(*Patch::c);
    rig.world.destroy(*Patch::r);
    rig.tick();
    // The first reshape has to make the shared objects and the second has to find and move them,
    // so each name must again occur once.
    patches[0]->ReshapeThePatch();
    patches[1]->ReshapeThePatch();
    for (const char* name : {"Left", "Center", "Right"}) EXPECT_EQ(count(name), 1) << name;
    EXPECT_EQ(Patch::r->transform.position(), glm::vec3(2.5f, 0, 30));
    EXPECT_TRUE(rig.errors().empty());
}
