/*
 * Drives the runner through a junction, a growing gap, a slowdown, a revival and sideways drift,
 * checking her destination and state. The tests start from a prepared junction, change fields or
 * place her directly, run some frames and read the result. The canTurn flag links the junction
 * tests: it opens the choice of a branch, and taking a branch or being revived closes it.
 * Alignment to a waypoint depends on a second flag, positionSet, which the revival tests watch
 * coming back or staying off.
 */
#include <gtest/gtest.h>

#include "track/Dead.h"
#include "track/TrackFixture.h"

using namespace game;
using tracktest::Junction;
using tracktest::TrackWorld;

namespace {

enum class Went { Straight, Left, Right };

Went where(Junction& t) {
    // Positions are compared exactly, which works because the destination is set from a target's
    // position. A destination that is none of the three fails the expectation and still counts as
    // Straight.
    glm::vec3 d = t.her.agent->destination();
    if (d == t.left.object->transform.position()) return Went::Left;
    if (d == t.right.object->transform.position()) return Went::Right;
    EXPECT_EQ(d, t.ahead.object->transform.position());
    return Went::Straight;
}

}  // namespace

TEST(WifePath, AtAnOpenJunctionASidewaysSwipeOrArrowTakesABranch) {
    struct Case {
        const char* name;
        glm::vec2 from, to;  // a swipe, unless a key is given
        bool key = false;
        rp::Key k = rp::Key::Left;
        bool leftBranchMissing = false;
        Went went;
        bool stillOpen;
    };
    // The sideways change must be larger than the vertical one: {-300, -150} turns left, while the
    // tie {-200, -200} and {-100, 300} leave the junction open. Choosing a side without a branch
    // keeps the destination but still uses up the junction.
    const Case cases[] = {
        {"tap", {500, 500}, {500, 500}, false, {}, false, Went::Straight, true},
        {"tie", {500, 500}, {300, 300}, false, {}, false, Went::Straight, true},
        {"mostly up", {500, 500}, {400, 800}, false, {}, false, Went::Straight, true},
        {"diagonal left", {500, 500}, {200, 350}, false, {}, false, Went::Left, false},
        {"right", {300, 500}, {700, 520}, false, {}, false, Went::Right, false},
        {"left with no branch", {500, 500}, {100, 500}, false, {}, true, Went::Straight, false},
        {"right arrow", {}, {}, true, rp::Key::Right, false, Went::Right, false},
        {"left arrow", {}, {}, true, rp::Key::Left, false, Went::Left, false},
        {"left arrow with no branch", {}, {}, true, rp::Key::Left, true, Went::Straight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Junction t;
        t.open();
        // This comes after open(), so the junction is open with its left branch already gone.
        if (c.leftBranchMissing) t.cube().leftTarget.reset();
        if (c.key)
            t.input->press(c.k);
        else
            t.input->swipe(c.from, c.to, 3);
        t.frames(6);
        EXPECT_EQ(where(t), c.went);
        EXPECT_EQ(t.cube().canTurn, c.stillOpen);
        if (c.went == Went::Left) {
            EXPECT_TRUE(t.left.object->activeSelf()) << "a branch switched off is switched on";
            EXPECT_EQ(t.cube().alignTarget.get(), t.left.point);
            EXPECT_EQ(t.cube().target.get(), t.left.target);
        }
    }
}

TEST(WifePath, ASwipeBegunBeforeTheJunctionOpenedCountsWhenItEndsInside) {
    Junction t;
    t.cube().leftTarget = t.left.object;
    t.cube().rightTarget = t.right.object;
    t.input->swipe({800, 900}, {200, 950}, 8);
    // Three frames leave the swipe of 8 still under way. It begins while canTurn is false and ends
    // after it turns true, and the state at its end is what counts.
    t.frames(3);
    ASSERT_FALSE(t.cube().canTurn);
    t.put(t.her, glm::vec3(0, 0, 14));
    EXPECT_TRUE(t.cube().canTurn);
    t.frames(8);
    EXPECT_EQ(where(t), Went::Left);
    EXPECT_FALSE(t.cube().canTurn);
}

TEST(WifePath, TheRunIsLostAtTheDistanceLimitItself) {
    struct Case {
        float behind;
        bool lost;
    };
    // The limit is inclusive: 30 behind puts her at z 70 and loses, while 29.99 does not.
    for (Case c : {Case{29.99f, false}, Case{30.0f, true}, Case{45.0f, true}}) {
        SCOPED_TRACE(c.behind);
        Junction t;
        t.cube().maxDistanceFromHusband = 30.0f;
        t.put(t.her, glm::vec3(0, 0, 100.0f - c.behind));
        t.frames(3);
        // Three frames have run, yet one line is expected, so the loss is reported once and not
        // again each frame.
        EXPECT_EQ(t.world.log().count("from distance"), c.lost ? 1 : 0);
        EXPECT_EQ(t.level->gameOver, c.lost);
        EXPECT_EQ(t.level->failPanel_Distance->activeSelf(), c.lost);
    }
}

TEST(WifePath, SpeedComesBackLinearlyOverTheRecoveryTime) {
    struct Case {
        float lerpingSpeed;
        int framesAfterHit;
        bool secondHitAtHalfway;
        float expected;
    };
    const float base = 10.0f, hit = 4.0f;
    // lerpingSpeed is a time in seconds. The first frame is at fraction 0, so frame 31 is at one
    // half: 4 + 0.5 * 6 = 7. A second hit to 2 at that point does not restart the time, which
    // gives 2 + 0.5 * 8 = 6.
    const Case cases[] = {
        {0.0f, 1, false, base},  // no recovery time: back at once
        {1.0f, 1, false, hit},   // the first frame runs at the reduced speed
        {1.0f, 31, false, hit + 0.5f * (base - hit)},
        {1.0f, 62, false, base},                        // snapped back once the time is up
        {1.0f, 31, true, 2.0f + 0.5f * (base - 2.0f)},  // blended at the fraction reached
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lerpingSpeed << " s, " << c.framesAfterHit << " frames");
        Junction t;
        t.cube().lerpingSpeed = c.lerpingSpeed;
        t.her.agent->speed = base;
        // _speed is the speed she returns to, so it gets the base value while the agent is set
        // down to the reduced one.
        t.cube()._speed = base;
        t.her.agent->speed = t.cube().reducedSpeed = hit;
        int first = c.secondHitAtHalfway ? 30 : c.framesAfterHit;
        t.frames(first);
        if (c.secondHitAtHalfway) {
            t.her.agent->speed = t.cube().reducedSpeed = 2.0f;
            t.frames(1);
        }
        EXPECT_NEAR(t.her.agent->speed, c.expected, 1e-3f);
    }
}

TEST(WifePath, ARevivalSendsHerOnAndRealignsHalfASecondLater) {
    Junction t;
    t.cube().alignTarget = t.junction.point;
    t.left.object->add<Dead>();    // the right branch is the way out
    t.cube().positionSet = false;  // as a building crash leaves her
    t.cube().canTurn = true;
    t.world.time().timeScale = 0.0f;
    t.cube().AssignTargetOnRevive();
    EXPECT_EQ(t.world.time().timeScale, 1.0f);
    EXPECT_EQ(t.cube().currentTarget.get(), t.right.object);
    EXPECT_EQ(t.her.agent->destination(), t.right.object->transform.position());
    EXPECT_FALSE(t.cube().canTurn);
    // Checks at 0.4 and 0.6 seconds bracket the half second after which alignment returns.
    t.seconds(0.4f);
    EXPECT_FALSE(t.cube().positionSet);
    t.seconds(0.2f);
    EXPECT_TRUE(t.cube().positionSet);
}

TEST(WifePath, ARevivalWithNowhereToGoOnlyClosesTheJunction) {
    Junction t;
    t.cube().alignTarget = t.ahead.point;  // no branches here
    t.cube().positionSet = false;
    t.cube().canTurn = true;
    t.world.time().timeScale = 0.0f;
    t.cube().AssignTargetOnRevive();
    EXPECT_TRUE(t.cube().currentTarget.empty());
    EXPECT_FALSE(t.cube().canTurn);
    EXPECT_EQ(t.world.time().timeScale, 0.0f);
    // The failed revival left time frozen, so the test restarts it. Otherwise a delayed
    // realignment could stay hidden behind a stopped clock.
    t.world.time().timeScale = 1.0f;
    t.seconds(1.0f);
    EXPECT_FALSE(t.cube().positionSet) << "only a revival to a waypoint realigns her";
}

TEST(WifePath, SheIsHeldOnTheCentreLineOfTheWaypointSheIsAlignedTo) {
    using Axis = DestinationPoint::AlignAxis;
    struct Case {
        Axis axis;
        bool aligning;
        glm::vec3 at, expected;  // the line's point is the start waypoint, (0, 0, 0)
    };
    // Drift of 0.15 is tolerated and 0.25 is pulled back to the line, on either side of it. X_Axis
    // corrects x and Z_Axis corrects z, leaving the other coordinates alone.
    const Case cases[] = {
        {Axis::X_Axis, true, {0.15f, 0, 60}, {0.15f, 0, 60}},
        {Axis::X_Axis, true, {0.25f, 0, 60}, {0, 0, 60}},
        {Axis::Z_Axis, true, {30, 0, 0.15f}, {30, 0, 0.15f}},
        {Axis::Z_Axis, true, {30, 1, -0.25f}, {30, 1, 0}},
        {Axis::X_Axis, false, {0.25f, 0, 60}, {0.25f, 0, 60}},  // a building crash turned it off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.axis) << " " << c.at.x << "," << c.at.z);
        Junction t;
        t.start.point->alignAxis = c.axis;
        t.cube().positionSet = c.aligning;
        t.put(t.her, c.at);
        glm::vec3 got = t.her.root->transform.position();
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}
