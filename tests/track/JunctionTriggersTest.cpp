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
        auto& aheadLeft = t.world.create("AheadLeft");
        auto& aheadRight = t.world.create("AheadRight");
        t.ahead.target->leftTarget = &aheadLeft;
        t.ahead.target->rightTarget = &aheadRight;
        t.junction.target->assignLeftRightWithForward = c.assign;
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
