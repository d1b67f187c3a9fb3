/*
 * Checks how the triggers around a junction steer the wife. Her body entering the inner trigger
 * makes the junction's record the cube's target, allows a turn and sends her agent to the waypoint
 * ahead. From there either a key press takes her into a branch, or the outer trigger ends the
 * chance to turn and makes the record ahead the target. The tests place her in the triggers or let
 * her run through them, then read the cube, her agent's destination and the lines the triggers
 * log.
 */
#include <gtest/gtest.h>

#include "track/TrackFixture.h"

using namespace game;
using tracktest::Junction;

TEST(JunctionTriggers, OnlyTheWifeOpensAJunction) {
    Junction t;
    auto& navTurn = t.at("NavTurn", glm::vec3(0, 0, 50));
    t.box(navTurn, glm::vec3(9, 4, 2), true);
    navTurn.add<NavTurn>().playerCube = &t.cube();
    t.frames(1);

    t.put(t.him, glm::vec3(0, 0, 14));  // his root in the inner trigger
    t.put(t.her, glm::vec3(0, 0, 50));  // her body in a trigger that reacts to nothing
    EXPECT_FALSE(t.cube().canTurn);
    EXPECT_EQ(t.cube().target.get(), t.start.target);
    EXPECT_EQ(t.her.agent->destination(), t.start.object->transform.position());
    // An ignored runner leaves no log line either, so the count of these lines can stand for the
    // number of times a trigger reacted.
    EXPECT_EQ(t.world.log().count("Root Husband name Inner"), 0);
}

TEST(JunctionTriggers, TheInnerTriggerOpensTheJunctionAndSendsHerAhead) {
    Junction t;
    t.put(t.her, glm::vec3(0, 0, 14));
    EXPECT_TRUE(t.cube().canTurn);
    EXPECT_EQ(t.cube().target.get(), t.junction.target);
    EXPECT_EQ(t.cube().forwardTarget.get(), t.ahead.object);
    EXPECT_EQ(t.cube().currentTarget.get(), t.ahead.object);
    EXPECT_EQ(t.her.agent->destination(), t.ahead.object->transform.position());
    EXPECT_TRUE(t.world.log().contains("Root Body name Inner"));
}

TEST(JunctionTriggers, TheOuterTriggerClosesItAndHandsOverTheRecordAhead) {
    struct Case {
        bool assign;
        bool branchesFromAhead;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.assign);
        Junction t;
        // The record ahead gets branches of its own, different from the junction's, so the test
        // can tell which record the cube's left and right targets came from.
        auto& aheadLeft = t.world.create("AheadLeft");
        auto& aheadRight = t.world.create("AheadRight");
        t.ahead.target->leftTarget = &aheadLeft;
        t.ahead.target->rightTarget = &aheadRight;
        t.junction.target->assignLeftRightWithForward = c.assign;
        // The junction has to be open first, or canTurn would be false whether or not the outer
        // trigger did its work.
        t.open();
        t.put(t.her, glm::vec3(0, 0, 24));
        EXPECT_FALSE(t.cube().canTurn);
        EXPECT_EQ(t.cube().target.get(), t.ahead.target);
        EXPECT_EQ(t.her.agent->destination(), t.ahead.object->transform.position()) << "destination kept";
        EXPECT_EQ(t.cube().leftTarget.get(), c.branchesFromAhead ? &aheadLeft : t.left.object);
        EXPECT_EQ(t.cube().rightTarget.get(), c.branchesFromAhead ? &aheadRight : t.right.object);
        EXPECT_TRUE(t.world.log().contains("Root Body name Outer"));
    }
}

TEST(JunctionTriggers, AnUnknownKindOfTriggerDoesNothing) {
    Junction t;
    t.inner->turnType = static_cast<Turn::TurnType>(2);
    t.put(t.her, glm::vec3(0, 0, 14));
    EXPECT_FALSE(t.cube().canTurn);
    EXPECT_FALSE(t.world.log().contains("Root Body name Inner"));
}

TEST(JunctionTriggers, ABranchTakenFromAnOuterLaneIsFollowed) {
    // Her lane is an offset of her body in her root's frame, so it swings round with her
    // as she turns into a branch. Her root is snapped onto the branch's line first, which
    // takes her body out of an inner trigger laid just before the cross road; from the
    // lane on the side she turns to, the swing then carries it back in behind her. The
    // outer trigger stands 6 m past the junction, as the level lays it.
    struct Case {
        const char* name;
        float lane;  // her body's offset across her root
        rp::Key key;
        bool toLeft;
    };
    const Case cases[] = {
        {"left lane, left branch", -2.5f, rp::Key::Left, true},
        {"left lane, right branch", -2.5f, rp::Key::Right, false},
        {"right lane, left branch", 2.5f, rp::Key::Left, true},
        {"right lane, right branch", 2.5f, rp::Key::Right, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Junction t;
        for (auto* branch : {&t.left, &t.right})
            branch->point->alignAxis = DestinationPoint::AlignAxis::Z_Axis;  // their roads run along x
        // With the junction at z 20, this trigger spans z 18 to 19. Turning left from the left
        // lane swings her body from beside the root to 2.5 m behind the junction, about z 17.5, so
        // it crosses the trigger again. From the right lane the same turn carries it to about z
        // 22.5, away from the inner trigger and short of the outer one at 26.
        t.inner->object().transform.setPosition(glm::vec3(0, 0, 18.5f));
        t.inner->object().get<rp::BoxCollider>()->size = glm::vec3(9, 4, 1);
        t.outer->object().transform.setPosition(glm::vec3(0, 0, 26));
        t.her.body->object().transform.setLocalPosition(glm::vec3(c.lane, 0, 0));
        t.her.agent->speed = t.cube()._speed = 10.0f;
        t.her.agent->angularSpeed = 540.0f;
        t.put(t.her, glm::vec3(0, 0, 8));
        t.cube().SetNextDestination(*t.junction.object);
        // She starts about 10 m short of the trigger at 10 m/s. The loop stops on the first frame
        // the junction is open, so the key is pressed while she is still before the cross road;
        // the limit of 120 frames ends the run if it never opens.
        for (int i = 0; i < 120 && !t.cube().canTurn; ++i) t.frames(1);
        ASSERT_TRUE(t.cube().canTurn);
        t.input->press(c.key);
        t.seconds(2.0f);

        const tracktest::Waypoint& branch = c.toLeft ? t.left : t.right;
        EXPECT_FALSE(t.cube().canTurn);
        EXPECT_EQ(t.cube().target.get(), branch.target);
        EXPECT_EQ(t.her.agent->destination(), branch.object->transform.position()) << "not sent straight on";
        EXPECT_LT(glm::distance(t.her.root->transform.position(), branch.object->transform.position()), 1.0f);
        // A second line would mean that the swing back into the inner trigger had opened the
        // junction again and replaced the branch with the way straight ahead.
        EXPECT_EQ(t.world.log().count("Root Body name Inner"), 1);
    }
}

// Once closed or turned at, a junction ignores her until another one has opened; one that is still
// open accepts a second entry.
TEST(JunctionTriggers, AJunctionUsedOnThisPassIsNotOpenedAgain) {
    enum class Then { StaysOpen, OuterCloses, BranchTaken };
    struct Case {
        const char* name;
        Then then;
        bool anotherJunctionBetween;  // as on her next pass over a patch laid anew
        bool opensAgain;
    };
    const Case cases[] = {
        {"still open", Then::StaysOpen, false, true},
        {"closed by the outer trigger", Then::OuterCloses, false, false},
        {"a branch taken", Then::BranchTaken, false, false},
        {"closed, then another junction opened", Then::OuterCloses, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Junction t;
        // The next junction opens on the record ahead, which therefore needs a forward target to
        // send her to.
        t.ahead.target->forwardTarget = t.husbandGoal.object;
        // The expected count of 2 covers entries into the first inner trigger only; opening the
        // junction at this one must not add to it.
        t.turn("Next Inner", glm::vec3(0, 0, 60), *t.ahead.target, Turn::TurnType::INNER);
        t.frames(1);
        t.open();
        if (c.then == Then::OuterCloses) t.put(t.her, glm::vec3(0, 0, 24));
        if (c.then == Then::BranchTaken) {
            t.input->press(rp::Key::Right);
            t.frames(2);
        }
        if (c.anotherJunctionBetween) t.put(t.her, glm::vec3(0, 0, 60));
        // She has to leave the trigger first: in the case that stays open she still stands in it,
        // and the put below must count as a new entry.
        t.away(t.her);
        glm::vec3 headingFor = t.her.agent->destination();

        t.put(t.her, glm::vec3(0, 0, 14));
        EXPECT_EQ(t.cube().canTurn, c.opensAgain);
        EXPECT_EQ(t.world.log().count("Root Body name Inner"), c.opensAgain ? 2 : 1);
        if (c.opensAgain) {
            EXPECT_EQ(t.cube().target.get(), t.junction.target);
            EXPECT_EQ(t.her.agent->destination(), t.ahead.object->transform.position());
        } else {
            // A refused entry must not touch her course, whether she was heading for the waypoint
            // ahead or already for the right branch.
            EXPECT_EQ(t.her.agent->destination(), headingFor);
        }
    }
}
