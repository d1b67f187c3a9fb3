/*
 * Puts a husband who stands still within or beyond reach of the catcher and checks when a catch is
 * made and what it sets off. A test sets distance and lane with wifeAt, the husband's lane through
 * his own controls, and then ticks; the catcher compares the two each frame until it has caught
 * him. A catch goes through the husband's AICube, which needs the waypoint's stretch to choose the
 * ending, so the waypoint is wired up in full. Results are read from the log, the analytics
 * events, the agent and the video clip, whose totals build up over the life of one world.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ChaseFixture.h"
#include "husband/AICube.h"
#include "husband/HusbandCatcher.h"
#include "level/GameController.h"
#include "platform/media/VideoPlayer.h"
#include "platform/nav/NavAgent.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "runner/NavPlayerController.h"
#include "services/FireBaseEventGetter.h"
#include "support/TestLevel.h"
#include "track/DestinationPoint.h"
#include "track/GenerateColleectable.h"
#include "track/HurdlesOnPath.h"

using namespace game;
using Lan = NavAIController::Lan;
using WifeLan = NavPlayerController::PlayerLan;

namespace {

// The level controller of the test level plays the ending. The husband's root stands
// still at z 10 on a desert stretch heading for a waypoint ahead; the catcher rides
// with the wife, whose controls only lend their lane (they stay switched off).
struct Catching : chase::ChaseWorld {
    // The world comes from the base class and exists before these fields. They are built in the
    // order written, so h must stay above the agent and the cube that are added to its root.
    content::TestLevel level = content::buildTestLevel(world);
    chase::Husband h{world};
    rp::NavAgent& agent = h.root.add<rp::NavAgent>();
    AICube& cube = h.root.add<AICube>();
    rp::SceneObject& waypoint = world.create("Waypoint");
    rp::SceneObject& wifeModel = world.create("Wife");
    NavPlayerController& wife = wifeModel.add<NavPlayerController>();
    rp::SceneObject& catcherObject = world.create("Catcher");
    HusbandCatcher& catcher = catcherObject.add<HusbandCatcher>();

    Catching() {
        // Without speed he stays at z 10, which makes the distances in the tests exact.
        agent.speed = 0;
        h.root.transform.setLocalPosition({0, 0, 10});
        waypoint.transform.setLocalPosition({0, 0, 60});
        auto& point = waypoint.add<DestinationPoint>();
        point.alignPoint = &world.create("Line", &waypoint);
        point.alignAxis = DestinationPoint::AlignAxis::X_Axis;
        point.hurdlesOnPath = &waypoint.add<HurdlesOnPath>();
        auto& stretch = waypoint.add<GenerateColleectable>();
        stretch.envr = GenerateColleectable::Envr::Desert;
        point.generateColleectable = &stretch;
        cube.target = &waypoint;
        cube.aIController = &h.ai;
        wifeModel.setActive(false);
        catcher.wifeControler = &wife;
        catcher.aIController = &h.ai;
        catcher.aICube = &cube;
        catcher.catchDistance = 3;
        catcher.fireBase = &world.create("FireBase").add<FireBaseEventGetter>();
        // Starts 30 m behind him, ten times the catch distance, so the tick that ends the setup
        // cannot already be a catch.
        catcherObject.transform.setLocalPosition({0, 0, -20});
        tick();
    }

    // Moves the catcher and not the wife's model, because the distance is taken from the catcher's
    // own object.
    void wifeAt(float z, WifeLan lane) {
        catcherObject.transform.setLocalPosition({0, 0, z});
        wife.playerLan = lane;
    }
    int catchEvents() {
        auto& events = world.system<rp::AnalyticsSdk>().events();
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [](auto& e) { return e.event == "CatchEvent"; }));
    }
};

}  // namespace

// Lane and distance must both agree. At z 7 the gap is 3.0 and counts; at z 6.99 it is 3.01 and
// does not; at z 9 it is 1, yet differing lanes prevent the catch.
TEST(CatchDistance, SameLaneAndWithinTheRadiusIncludedIsACatch) {
    struct Case {
        const char* name;
        Lan husband;
        WifeLan wife;
        float wifeZ;  // the husband's root is at z 10, the radius 3
        bool caught;
    };
    const Case cases[] = {
        {"centre, exactly at the radius", Lan::CENTER, WifeLan::CENTER, 7.0f, true},
        {"centre, just outside", Lan::CENTER, WifeLan::CENTER, 6.99f, false},
        {"left, close", Lan::LEFT, WifeLan::LEFT, 8.5f, true},
        {"right, level with him", Lan::RIGHT, WifeLan::RIGHT, 10.0f, true},
        {"close, but he is left and she in the centre", Lan::LEFT, WifeLan::CENTER, 9.0f, false},
        {"close, but he is in the centre and she right", Lan::CENTER, WifeLan::RIGHT, 9.0f, false},
        {"close, but he is right and she left", Lan::RIGHT, WifeLan::LEFT, 9.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TestBody is pure virtual in the test base class, so this empty override is what allows a
        // complete setup with its own world to be made for each row.
        struct One : Catching {
            void TestBody() override {}
        } f;
        f.h.standOn(c.husband);
        f.wifeAt(c.wifeZ, c.wife);
        // Taken before the tick, so a row without a catch can show that the video was left as it
        // was.
        const std::string intro = f.level.videoPlayer->clipName();
        f.tick();
        EXPECT_EQ(f.catcher.caught(), c.caught);
        EXPECT_EQ(f.world.log().count("Husband Catcher"), c.caught ? 1 : 0);
        EXPECT_EQ(f.world.log().count("Catch"), c.caught ? 1 : 0);
        EXPECT_EQ(f.catchEvents(), c.caught ? 1 : 0);
        EXPECT_EQ(f.agent.enabled(), !c.caught) << "the husband stops";
        EXPECT_EQ(f.level.videoPlayer->clipName(), c.caught ? "ending_desert" : intro);
        // The text after << is evaluated when the check fails, and then there is at least one
        // error to index.
        EXPECT_TRUE(f.errors().empty()) << f.errors()[0];
    }
}

// The first five frames are 2 m apart but in different lanes, which rules out distance alone as
// the cause of the later catch.
TEST_F(Catching, TheLanesAgreeingWithinTheRadiusIsTheCatchAndItHappensOnce) {
    wifeAt(8, WifeLan::LEFT);
    tick(5);
    EXPECT_FALSE(catcher.caught());

    // He sets off for the right lane: until he arrives he counts as in the centre.
    h.ai.MoveRight();
    // Three frames carry him 0.75 m of the 2.5 m to the right lane, so he is still on his way when
    // her lane changes to the centre.
    tick(3);
    ASSERT_TRUE(h.ai.rightMoving());
    wife.playerLan = WifeLan::CENTER;
    tick();
    EXPECT_TRUE(catcher.caught());
    EXPECT_TRUE(h.ai.rightMoving()) << "caught in the middle of his move";
    EXPECT_FALSE(agent.enabled());
    EXPECT_EQ(level.videoPlayer->clipName(), "ending_desert");

    // She stays on top of him, in his lane again once he arrives.
    for (int i = 0; i < 30 && h.ai.rightMoving(); ++i) tick();
    wife.playerLan = WifeLan::RIGHT;
    // Lane and distance agree again for sixty frames, so a catcher that did not remember its catch
    // would raise the counts below.
    tick(60);
    EXPECT_EQ(world.log().count("Husband Catcher"), 1);
    EXPECT_EQ(world.log().count("Catch"), 1);
    EXPECT_EQ(world.log().count("PlayerVideo"), 1);
    EXPECT_EQ(catchEvents(), 1);
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(Catching, ACatchWhoseEndingFailsIsNotCountedAndIsTriedAgain) {
    // His side cannot tell which ending to play: each frame his stop fails part way.
    auto& point = *waypoint.get<DestinationPoint>();
    // Without the stretch the stop fails after "Catch" is logged and before the agent is switched
    // off, which explains the mixed results below.
    point.generateColleectable.reset();
    wifeAt(9, WifeLan::CENTER);
    tick(3);
    EXPECT_FALSE(catcher.caught());
    EXPECT_EQ(world.log().count("Catch"), 3) << "tried again every frame";
    EXPECT_EQ(world.log().count("Husband Catcher"), 0);
    EXPECT_EQ(catchEvents(), 0);
    EXPECT_TRUE(agent.enabled()) << "he runs on";
    EXPECT_EQ(errors().size(), 3u);

    // Once it can, the next frame is the catch, and the only one.
    point.generateColleectable = waypoint.get<GenerateColleectable>();
    // The first of these frames succeeds and brings "Catch" from 3 to 4; the other nine add
    // neither a catch nor an error.
    tick(10);
    EXPECT_TRUE(catcher.caught());
    EXPECT_EQ(world.log().count("Catch"), 4);
    EXPECT_EQ(world.log().count("Husband Catcher"), 1);
    EXPECT_EQ(catchEvents(), 1);
    EXPECT_FALSE(agent.enabled());
    EXPECT_EQ(level.videoPlayer->clipName(), "ending_desert");
    EXPECT_EQ(errors().size(), 3u);
}
