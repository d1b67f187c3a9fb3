/*
 * Checks how the husband keeps to his line of waypoints, how a catch stops him and picks the
 * ending, and how his model is centred. Each test builds a Start, which sets out one waypoint and
 * a prop, adds him and runs a frame, so the test begins with his destination already chosen. From
 * there it moves him with put or lets time pass, then reads his root position, his current
 * waypoint, the log or the video clip.
 */
#include <gtest/gtest.h>

#include "husband/NavAIController.h"
#include "track/TrackFixture.h"

using namespace game;
using tracktest::Runner;
using tracktest::TrackWorld;
using tracktest::Waypoint;
using Axis = DestinationPoint::AlignAxis;
using Envr = GenerateColleectable::Envr;

namespace {

// A first waypoint 50 m ahead along +z; its centre line is x = 2.
struct Start : TrackWorld {
    Waypoint first = waypoint("First", glm::vec3(2, 0, 50));
    rp::SceneObject& prop = at("Prop", glm::vec3(2, 0, 30));
    Runner him;

    explicit Start(float speed = 0.0f) {
        // The prop starts switched off, so finding it active after the frame below shows that the
        // stretch was laid.
        prop.setActive(false);
        first.pickups->props = {&prop};
        first.pickups->propPer = 10;
        him = husband(glm::vec3(2, 0, 0), first, speed);
        frames(1);
    }
    glm::vec3 root() const { return him.root->transform.position(); }
};

}  // namespace

TEST(HusbandPath, OnHisFirstFrameHeHeadsForTheFirstWaypointAndItsStretchIsLaid) {
    Start t;
    EXPECT_EQ(t.him.agent->destination(), glm::vec3(2, 0, 50));
    EXPECT_EQ(t.aiCube(t.him).destinationPoint.get(), t.first.point);
    EXPECT_TRUE(t.prop.activeSelf());
}

TEST(HusbandPath, HeIsPutBackOnTheCentreLineOnlyPastTheDrift) {
    struct Case {
        Axis axis;
        glm::vec3 offset;
        glm::vec3 expected;  // relative to the line's point (2, 0, 50)
    };
    // The cases lie on either side of the allowed drift: 0.15 stays, 0.25 is pulled to 0. The
    // correction touches just the coordinate the axis names, so the third case keeps its height of
    // 1 and its z of -20.
    const Case cases[] = {
        {Axis::X_Axis, {0.15f, 0, -20}, {0.15f, 0, -20}}, {Axis::X_Axis, {0.25f, 0, -20}, {0, 0, -20}},
        {Axis::X_Axis, {-0.25f, 1, -20}, {0, 1, -20}},    {Axis::Z_Axis, {-20, 0, 0.15f}, {-20, 0, 0.15f}},
        {Axis::Z_Axis, {-20, 0, -0.25f}, {-20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.axis) << " " << c.offset.x << "," << c.offset.z);
        Start t;
        t.first.point->alignAxis = c.axis;
        t.put(t.him, glm::vec3(2, 0, 50) + c.offset);
        glm::vec3 got = t.root() - glm::vec3(2, 0, 50);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

TEST(HusbandPath, TheTestSwitchesAxisWithTheStretchAhead) {
    Start t;
    Waypoint corner = t.waypoint("Corner", glm::vec3(40, 0, 50));
    corner.point->alignAxis = Axis::Z_Axis;
    // With his agent and a next point set, reaching the first waypoint hands him on to the corner.
    t.first.point->navAgent = t.him.agent;
    t.first.point->nextPossiblePoints = {corner.object};
    t.frames(1);
    t.put(t.him, glm::vec3(2, 0, 50));
    ASSERT_EQ(t.aiCube(t.him).destinationPoint.get(), corner.point);
    // He is 0.5 off in x and 0.3 off in z. With the corner's Z_Axis in force z is pulled to 50,
    // while the larger offset in x stays.
    t.put(t.him, glm::vec3(2.5f, 0, 50.3f));
    EXPECT_NEAR(t.root().x, 2.5f, 1e-5f) << "x is free along the new stretch";
    EXPECT_NEAR(t.root().z, 50.0f, 1e-5f);
}

TEST(HusbandPath, CaughtHeStopsAndTheEndingOfHisEnvironmentPlays) {
    struct Case {
        Envr envr;
        const char* clip;
    };
    // The value 9 matches none of the environments listed before it and gets the same clip as
    // Street.
    for (Case c : {Case{Envr::Street, "End0"}, Case{Envr::Desert, "End3"}, Case{Envr::Airport, "End4"},
                   Case{static_cast<Envr>(9), "End0"}}) {
        SCOPED_TRACE(c.clip);
        Start t(5.0f);
        t.first.pickups->envr = c.envr;
        t.seconds(1.0f);
        t.aiCube(t.him).Catched();
        EXPECT_TRUE(t.world.log().contains("Catch"));
        EXPECT_TRUE(t.world.log().contains("PlayerVideo"));
        EXPECT_EQ(t.video->clipName(), c.clip);
        EXPECT_TRUE(t.level->videoCanvas->activeSelf());

        glm::vec3 stopped = t.root();
        t.seconds(1.0f);
        EXPECT_EQ(t.root(), stopped);
        // The catch ends his travel but not the line correction, so half a metre aside is brought
        // back to x 2.
        t.put(t.him, stopped + glm::vec3(0.5f, 0, 0));
        EXPECT_NEAR(t.root().x, 2.0f, 1e-5f) << "still held on the line";
        EXPECT_NEAR(t.root().z, stopped.z, 1e-5f);
    }
}

TEST(HusbandPath, CentringPutsHisModelOnTheCentreMarker) {
    Start t;
    auto& model = t.at("Model", glm::vec3(2, 0, 0), t.him.root);
    auto& centre = t.at("Center", glm::vec3(2, 0.5f, 0), t.him.root);
    // Off in height as well as sideways, so the comparison below shows that centring copies the
    // marker's whole local position.
    model.transform.setLocalPosition({-2.5f, 1.0f, 0});
    auto& lanes = model.add<NavAIController>();
    lanes.center = &centre;
    t.aiCube(t.him).aIController = &lanes;
    t.frames(1);
    t.aiCube(t.him).CenterPosition();
    EXPECT_EQ(model.transform.localPosition(), centre.transform.localPosition());
    EXPECT_TRUE(t.world.log().contains("Center Pos"));
}
