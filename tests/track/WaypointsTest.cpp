/*
 * Checks what happens when the husband enters a waypoint's trigger: which waypoint he is sent to
 * next, when a new patch is moved into place, and what a broken setup does. The runner has speed
 * 0, so tests move him by hand with put and away, each of which runs one frame for the triggers.
 * Random choices are scripted as a queue of draws, used in the order the waypoints ask for them.
 * Fork supplies a simple choice of two ways and PatchEnd extends it with the end of a patch. The
 * last test needs no runners and checks the choice of a target on revival from a table.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "track/DeactiveSecond.h"
#include "track/Dead.h"
#include "track/LevelPatch.h"
#include "track/TrackFixture.h"

using namespace game;
using tracktest::Runner;
using tracktest::TrackWorld;
using tracktest::Waypoint;

namespace {

glm::vec3 along(float z) {
    return {0.0f, 0.0f, z};
}

// Counts the activations of the object it sits on.
struct Activations : rp::Behaviour {
    // Runs on from the start of the object's life, so a test compares it with a reading taken just
    // before the step it checks.
    int count = 0;
    void OnActivate() override { ++count; }
};

// A start waypoint with two candidates ahead and a husband standing clear of them all,
// past his first frame.
struct Fork : TrackWorld {
    Waypoint start = waypoint("Start", along(0));
    Waypoint a = waypoint("A", along(20));
    Waypoint b = waypoint("B", along(40));
    // Declared after the start waypoint because it takes that waypoint as his first target.
    Runner him = husband(glm::vec3(0, 0, -50), start);

    Fork() {
        start.point->navAgent = him.agent;
        start.point->nextPossiblePoints = {a.object, b.object};
        frames(1);
    }
    // Before any arrival this is the start waypoint, so an unchanged heading shows that nothing
    // steered him.
    DestinationPoint* heading() { return aiCube(him).destinationPoint.get(); }
};

}  // namespace

TEST(Waypoints, AnArrivalIsHandledOnceWithinThreeSeconds) {
    Fork t;
    t.world.random().scriptInts({0, 9});  // candidate A; A's prop roll
    t.put(t.him, along(0));
    EXPECT_EQ(t.heading(), t.a.point);
    EXPECT_EQ(t.him.agent->destination(), along(20));
    EXPECT_EQ(t.start.point->nextDestinationPoint.get(), t.a.point);

    // He has to leave the trigger, or putting him back would not count as a new entry.
    t.away(t.him);
    // If the guard failed, the draw of 1 would send him to B on the very next entry. Both draws
    // must instead stay queued until the entry after the 3 seconds.
    t.world.random().scriptInts({1, 9});
    t.put(t.him, along(0));
    EXPECT_EQ(t.heading(), t.a.point) << "the guard holds for 3 seconds";
    t.away(t.him);
    t.seconds(3.0f);
    t.put(t.him, along(0));
    EXPECT_EQ(t.heading(), t.b.point);
    // An empty queue proves that the ignored entry drew nothing and the third one drew exactly
    // these two numbers.
    EXPECT_TRUE(t.world.random().scriptEmpty());
}

TEST(Waypoints, OnlyTheHusbandsRootIsSteered) {
    for (const char* tag : {"Player", "AI", "Head", "Untagged"}) {
        SCOPED_TRACE(tag);
        Fork t;
        // Stands inside the start trigger from its creation, while the husband stays 50 m away, so
        // any steering would come from this object.
        auto& other = t.at("Other", along(0));
        other.tag = tag;
        t.box(other, glm::vec3(1.0f), false);
        t.frames(2);
        EXPECT_FALSE(t.start.point->isDone());
        EXPECT_EQ(t.heading(), t.start.point);
        EXPECT_EQ(t.him.agent->destination(), along(0));
    }
}

TEST(Waypoints, ASingleCandidateIsAlwaysTaken) {
    Fork t;
    t.start.point->nextPossiblePoints = {t.b.object};
    for (int pass = 0; pass < 5; ++pass) {
        t.put(t.him, along(0));
        EXPECT_EQ(t.heading(), t.b.point);
        t.away(t.him);
        // Slightly longer than the 3 second guard, so every pass is handled as a fresh arrival.
        t.seconds(3.1f);
    }
}

TEST(Waypoints, HeadingForASecondLastWaypointSettlesWhichBranchEndIsLive) {
    struct Case {
        bool avoidJiggle;
        bool endActive, otherEndActive, stretchLaid;
    };
    // The end starts switched off, its alternative on and the prop off. Without avoidJiggle all
    // three flip; with it all three stay as they were.
    for (Case c : {Case{false, true, false, true}, Case{true, false, true, false}}) {
        SCOPED_TRACE(c.avoidJiggle);
        Fork t;
        Waypoint end = t.waypoint("End", along(60));
        Waypoint other = t.waypoint("OtherEnd", glm::vec3(30, 0, 60));
        end.point->secondLastPoint = other.point->secondLastPoint = true;
        end.point->avoidJiggle = c.avoidJiggle;
        end.object->add<DeactiveSecond>().second = other.object;
        auto& prop = t.at("Prop", along(50));
        prop.setActive(false);
        end.pickups->props = {&prop};
        // No draws are scripted here, so the stretch has to be laid whatever the prop roll gives.
        end.pickups->propPer = 10;
        end.object->setActive(false);
        // A single candidate takes chance out of the choice, so he must head for the end.
        t.start.point->nextPossiblePoints = {end.object};
        t.frames(1);

        t.put(t.him, along(0));
        EXPECT_EQ(t.heading(), end.point) << "steered either way";
        EXPECT_EQ(end.object->activeSelf(), c.endActive);
        EXPECT_EQ(other.object->activeSelf(), c.otherEndActive);
        EXPECT_EQ(prop.activeSelf(), c.stretchLaid);
    }
}

namespace {

// The end of a patch: a second-last waypoint, its alternative, the last waypoint, and
// two candidate patches with their places.
struct PatchEnd : Fork {
    Waypoint second = waypoint("Second", along(80));
    Waypoint alternative = waypoint("Alternative", glm::vec3(20, 0, 80));
    Waypoint last = waypoint("Last", along(90));
    rp::SceneObject& navLink = at("NavLink", along(85));
    Activations& linkToggles = navLink.add<Activations>();
    // All share one index: patch i goes to place i, and its first waypoint and its end are
    // firsts[i] and ends[i].
    std::vector<rp::SceneObject*> patches, places, ends;
    std::vector<Waypoint> firsts;

    PatchEnd() {
        second.point->secondLastPoint = alternative.point->secondLastPoint = true;
        second.point->navAgent = last.point->navAgent = him.agent;
        second.point->lastDestinationPoint = last.point;
        second.point->nextPossiblePoints = {last.object};
        second.point->navLink = &navLink;
        second.object->add<DeactiveSecond>().second = alternative.object;
        last.point->lastPoint = true;
        for (int i = 0; i < 2; ++i) {
            std::string n = std::to_string(i);
            auto& root = at("Patch" + n, glm::vec3(-300.0f * (i + 1), 0, 0));
            // Patch 1 is turned by 90 degrees and the places by 45, so a rotation wrongly copied
            // from the place would show.
            root.transform.setEulerAngles({0, 90.0f * i, 0});
            auto& patch = root.add<LevelPatch>();
            // Created under the patch root and at its position, so that moving the patch carries
            // the waypoint along.
            firsts.push_back(waypoint("First" + n, glm::vec3(-300.0f * (i + 1), 0, 0), &root));
            firsts.back().point->navAgent = him.agent;
            patch.firstDestiantion = firsts.back().object;
            ends.push_back(&at("End" + n, glm::vec3(-300.0f * (i + 1), 0, 50), &root));
            ends.back()->setActive(false);
            patch.secoondLastPoints = {ends.back()};
            patches.push_back(&root);
            places.push_back(&at("Place" + n, glm::vec3(10.0f * i, 0, 100)));
            places.back()->transform.setEulerAngles({0, 45, 0});
            // The two lists are filled in step, because a candidate patch and its place are
            // matched by index.
            second.point->nextPatches.push_back(&root);
            second.point->nextPatchesPositions.push_back(places.back());
        }
        frames(1);
    }
};

}  // namespace

TEST(Waypoints, ASecondLastWaypointPlacesOneCandidateAndLinksBothRunners) {
    PatchEnd t;
    glm::quat turned = t.patches[1]->transform.rotation();
    glm::vec3 untouched = t.patches[0]->transform.position();
    int toggles = t.linkToggles.count;
    t.world.random().scriptInts({0, 9, 1});  // the last waypoint; its prop roll; patch 1
    // Only the second-last waypoint is reached: its trigger ends at z 81 and the last waypoint's
    // begins at z 89.
    t.put(t.him, along(80));

    EXPECT_TRUE(t.world.log().contains("Generate from here Second"));
    EXPECT_FALSE(t.alternative.object->activeSelf());
    EXPECT_EQ(t.patches[1]->transform.position(), t.places[1]->transform.position());
    EXPECT_EQ(t.patches[1]->transform.rotation(), turned) << "only the position moves";
    EXPECT_EQ(t.patches[0]->transform.position(), untouched);
    EXPECT_EQ(t.last.point->levelPatch.get(), t.patches[1]->get<LevelPatch>());
    EXPECT_EQ(t.last.target->forwardTarget.get(), t.firsts[1].object) << "the wife's way runs on too";
    EXPECT_TRUE(t.ends[1]->activeSelf());
    EXPECT_FALSE(t.ends[0]->activeSelf());
    // One arrival switches the link on anew exactly once.
    EXPECT_EQ(t.linkToggles.count, toggles + 1);

    // The prop is set up after the patch was placed, so its activation can come only from the
    // arrival at the last waypoint that follows.
    t.firsts[1].pickups->propPer = 10;
    auto& prop = t.at("Prop", glm::vec3(0, 0, 105));
    prop.setActive(false);
    t.firsts[1].pickups->props = {&prop};
    t.put(t.him, along(90));
    EXPECT_TRUE(t.world.log().contains("Should be first point"));
    // The position is read after the move, so he must be sent to where the patch lies now and not
    // to where it was built.
    EXPECT_EQ(t.him.agent->destination(), t.firsts[1].object->transform.position());
    EXPECT_EQ(t.heading(), t.firsts[1].point);
    EXPECT_EQ(t.last.point->nextDestinationPoint.get(), t.firsts[1].point);
    EXPECT_TRUE(prop.activeSelf()) << "the first stretch of the new patch is laid";
}

TEST(Waypoints, NoPatchIsPlacedWhenTheLastWaypointAvoidsJiggle) {
    PatchEnd t;
    // Set on the waypoint ahead, not on the one he enters. He is still steered there, but the
    // alternative stays on and both patches stay put.
    t.last.point->avoidJiggle = true;
    glm::vec3 p0 = t.patches[0]->transform.position(), p1 = t.patches[1]->transform.position();
    t.put(t.him, along(80));
    EXPECT_EQ(t.heading(), t.last.point);
    EXPECT_FALSE(t.world.log().contains("Generate from here Second"));
    EXPECT_TRUE(t.alternative.object->activeSelf());
    EXPECT_EQ(t.patches[0]->transform.position(), p0);
    EXPECT_EQ(t.patches[1]->transform.position(), p1);
    EXPECT_TRUE(t.last.point->levelPatch.empty());
}

TEST(Waypoints, BrokenDataLeavesTheGuardDownSoTheNextEntryTriesAgain) {
    Fork t;
    // The errors are expected, and the fixture's destructor would otherwise fail the test for
    // them.
    t.expectClean = false;
    t.start.point->nextPossiblePoints.clear();
    t.put(t.him, along(0));
    EXPECT_EQ(t.world.log().errors().size(), 1u);
    // A raised guard would block the retry below, which comes two frames later with no 3 second
    // wait.
    EXPECT_FALSE(t.start.point->isDone());
    EXPECT_EQ(t.heading(), t.start.point);

    t.start.point->nextPossiblePoints = {t.a.object};
    t.away(t.him);
    t.put(t.him, along(0));
    EXPECT_EQ(t.heading(), t.a.point);

    // A last waypoint without its next patch leaves him standing there.
    t.a.point->lastPoint = true;
    t.put(t.him, along(20));
    // The count is for the whole test: one error from the empty list, one from here, and none from
    // the good arrival between them.
    EXPECT_EQ(t.world.log().errors().size(), 2u);
    EXPECT_EQ(t.heading(), t.a.point);
}

TEST(Waypoints, ARevivalAvoidsBranchesMarkedDead) {
    // None leaves the branch unset, Plain is an object with neither component, and the other two
    // carry a Target or a Dead.
    enum Mark { None, Plain, WithTarget, DeadEnd };
    struct Case {
        Mark right, left;
        const char* expected;  // name of the waypoint returned, "" for none
    };
    // Right wins when both branches have a Target, and a Plain branch is passed over. Two dead
    // ends lead through the waypoint ahead to its left target. One dead end with nothing on the
    // other side gives no target, and so do two branches without any mark.
    const Case cases[] = {
        {DeadEnd, DeadEnd, "AheadLeft"},
        {DeadEnd, WithTarget, "Left"},
        {WithTarget, DeadEnd, "Right"},
        {DeadEnd, None, ""},
        {None, DeadEnd, ""},
        {WithTarget, WithTarget, "Right"},
        {Plain, WithTarget, "Left"},
        {Plain, Plain, ""},
        {None, None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "right " << c.right << " left " << c.left);
        TrackWorld t;
        auto make = [&](Mark m, const char* name) -> rp::SceneObject* {
            if (m == None) return nullptr;
            auto& o = t.world.create(name);
            if (m == WithTarget) o.add<Target>();
            if (m == DeadEnd) o.add<Dead>();
            return &o;
        };
        auto& junction = t.world.create("Junction").add<Target>();
        auto& ahead = t.world.create("Ahead");
        // Only the left target of the waypoint ahead is set, so this name can come back only by
        // looking one junction further.
        ahead.add<Target>().leftTarget = &t.world.create("AheadLeft");
        junction.forwardTarget = &ahead;
        junction.rightTarget = make(c.right, "Right");
        junction.leftTarget = make(c.left, "Left");
        rp::Ref<rp::SceneObject> got = junction.TargetOnRevive();
        // An empty reference becomes an empty string, so the rows without a target use the same
        // comparison.
        EXPECT_EQ(got ? got->name : std::string(), c.expected);
    }
}
