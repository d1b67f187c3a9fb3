/*
 * Runs the wife's input, path following, damage and animation together, where other tests could
 * take them one at a time. The fixture places a junction with two branches ahead of her and tunes
 * the numbers that the expectations are worked out from. Tests feed scripted input or put an
 * obstacle on her, step the world, and then read the agent's destination and speed, the fired
 * triggers and the recorded sounds. Settings that must hold from the first frame are made before
 * the first step.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/media/FollowRig.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "runner/Active_False.h"
#include "runner/CineMachineShake.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "support/LevelFixture.h"
#include "track/DestinationPoint.h"
#include "track/Target.h"

using namespace game;

namespace {

// The whole wife as the level builds her, with the camera shake of the level, at a
// junction waypoint 20 m ahead whose branches lie to either side.
struct WholeWife : testsupport::WifeLevel {
    rp::NavAgent& agent = *her.agent;
    rp::SceneObject& model = *her.model;
    rp::Animator& animator = *her.animator;
    NavPlayerController& controls = *her.controls;
    rp::SceneObject& body = *her.body;
    PlayerTriggerHandler& handler = *her.damage;
    rp::SceneObject& revival = world.create("Revival");
    rp::SceneObject& start = waypoint("Junction", {0, 0, 20});
    rp::SceneObject& leftBranch = waypoint("LeftBranch", {-20, 0, 30});
    rp::SceneObject& rightBranch = waypoint("RightBranch", {20, 0, 30});

    // Makes a waypoint with a child that marks its alignment line at x = 0 and the waypoint's own
    // z; LeftBranch at (-20, 0, 30) gets its line at (0, 0, 30). It uses just the world from the
    // base class, so member initialisers can call it before this fixture's constructor body runs.
    rp::SceneObject& waypoint(const std::string& name, glm::vec3 at) {
        auto& w = world.create(name);
        w.transform.setPosition(at);
        auto& line = world.create(name + "Line", &w);
        line.transform.setPosition({0, 0, at.z});
        auto& d = w.add<DestinationPoint>();
        d.alignPoint = &line;
        d.alignAxis = DestinationPoint::AlignAxis::X_Axis;
        w.add<Target>();
        return w;
    }

    WholeWife() {
        auto& rig = world.create("Rig");
        rig.add<rp::FollowRig>();
        rig.add<CineMachineShake>();
        revival.setActive(false);
        handler.revivalPanel = &revival;
        handler.numberOfHitsToFall = 3;
        handler.speedReduction = 2;
        cube.lerpingSpeed = 1;
        // Far beyond any distance in these tests, so the gap to the husband never reaches the
        // limit.
        cube.maxDistanceFromHusband = 1e6f;
        start.get<Target>()->leftTarget = &leftBranch;
        start.get<Target>()->rightTarget = &rightBranch;
        level.targets = {&start};
        agent.speed = 0;  // she stays where she is; only her destination shows the branch
        controls.sideSpeed = 30;
        controls.jumpSize = 2;
        controls.jumpSpeed = 10;
        controls.downSpeed = 10;
    }
};

// Steps one frame in the constructor, so the level has already run once when the test body begins.
// Tests that change the setup before the first frame use WholeWife directly.
struct Junction : WholeWife {
    Junction() { frames(); }
};

}  // namespace

TEST_F(Junction, ASidewaysSwipeOrRightKeyTakesTheBranchAndNoLane) {
    struct Case {
        const char* name;
        std::function<void(rp::ScriptedInput&)> input;
        rp::SceneObject* branch;  // where the agent is sent, or null for no turn
        std::vector<std::string> fired;
        bool stillOpen = false;
    };
    const std::vector<Case> cases = {
        {"swipe left",
         [](rp::ScriptedInput& s) {
             // 400 to the left against 50 upwards, so the sideways part decides.
             s.swipe({600, 900}, {200, 950});
         },
         &leftBranch,
         {}},
        {"swipe right",
         [](rp::ScriptedInput& s) {
             s.swipe({600, 900}, {900, 950});
         },
         &rightBranch,
         {}},
        {"Right key", [](rp::ScriptedInput& s) { s.press(rp::Key::Right); }, &rightBranch, {}},
        // Left goes down first, which takes the branch; its release then finds the
        // junction closed and changes lane as well.
        {"Left key", [](rp::ScriptedInput& s) { s.press(rp::Key::Left); }, &leftBranch, {"DodgeLeft"}},
        {"swipe up",
         [](rp::ScriptedInput& s) {
             // Here 400 upwards outweighs 20 sideways, so it counts as a jump and the junction
             // stays open.
             s.swipe({600, 900}, {620, 1300});
         },
         nullptr,
         {"Jump"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the destination, the open junction, the lane, the movement
        // flags and the model's offset are all put back first. Otherwise a turn or jump from one
        // case would leak into the next.
        cube.SetNextDestination(start);
        cube.canTurn = true;
        controls.playerLan = NavPlayerController::PlayerLan::CENTER;
        controls._leftMoving = controls._rightMoving = controls._jump = controls._down = false;
        model.transform.setLocalPosition(glm::vec3(0));
        // The trigger history keeps growing over the cases, so its length is noted here and just
        // the entries added after it are compared.
        size_t firedBefore = animator.triggerHistory().size();
        recorder().clear();
        c.input(*script);
        frames(5);
        const auto& history = animator.triggerHistory();
        EXPECT_EQ(std::vector<std::string>(history.begin() + firedBefore, history.end()), c.fired);
        EXPECT_EQ(cube.canTurn, c.stillOpen);
        // With no branch expected, the agent must still be heading for the junction itself.
        glm::vec3 heading = c.branch ? c.branch->transform.position() : start.transform.position();
        EXPECT_EQ(agent.destination(), heading);
        // Covers the pure turns. The Left key and the upward swipe fire a trigger, so they may
        // move the model or play other sounds.
        if (c.fired.empty()) {
            EXPECT_EQ(model.transform.localPosition().x, 0.0f) << "a turn is not also a lane change";
            EXPECT_EQ(oneShots(), std::vector<std::string>{"side"}) << "only the side sound";
        }
    }
}

TEST_F(WholeWife, AHitSlowsHerOnceAndTheSpeedComesBackOverTheRecoveryTime) {
    // Moved well ahead because she runs in this test: 72 frames at no more than 8 cover less than
    // 10 m, so no junction interferes.
    start.transform.setPosition({0, 0, 500});
    agent.speed = 8;
    frames();
    auto& hurdle = world.create("Bench");
    hurdle.tag = "Hurdle";
    hurdle.add<rp::BoxCollider>();
    // Placed on her body after the first frame, so the very next step finds the overlap.
    hurdle.transform.setPosition(body.transform.position());
    frames();
    // 8 less the fixture's speedReduction of 2.
    EXPECT_EQ(agent.speed, 6.0f) << "the frame of the hit runs at the reduced speed";
    EXPECT_EQ(cube.reducedSpeed, 6.0f);
    EXPECT_EQ(CineMachineShake::Instance()->cinemachineVirtual->amplitudeGain, handler.shakeIntensity);
    std::vector<float> speeds;
    for (int i = 0; i < 70; ++i) {
        frames();
        speeds.push_back(agent.speed);
    }
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_GE(speeds[i], speeds[i - 1]);
    // Index 29 is the 30th frame after the hit, or 0.5 s: 6 + 2 * 30 / 60 = 7. The tolerance is
    // one frame's gain, 2 / 60. The 70 frames outlast the full second, so the last speed is
    // exactly 8.
    EXPECT_NEAR(speeds[29], 7.0f, 2.0f / 60 + 1e-4f) << "linear: half way after half the time";
    EXPECT_EQ(speeds.back(), 8.0f);
    // The counter runs down from numberOfHitsToFall, so one hit takes it from 3 to 2; a bench
    // counted on several frames would leave less.
    EXPECT_EQ(handler._numOfHits, 2);
    EXPECT_EQ(world.log().count("One Time"), 1);
}

// The test assigns no player to the finder; the lookup has happened by the end of the first step.
TEST_F(WholeWife, ActiveFalseFindsHerPathFollowerThroughTheLevel) {
    auto& finder = world.create("Finder").add<Active_False>();
    frames();
    EXPECT_EQ(finder.player.get(), &cube);
}
