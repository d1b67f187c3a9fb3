/*
 * Runs the wife's path follower and her lane controls together at an open junction, to check that
 * one input is not taken as both a turn and a lane move where it should be only one. Each case
 * opens the junction again, plays a swipe or a key and lets a few frames pass. The turn is then
 * read from the agent's destination and the lane move from the animator's triggers and the model's
 * position. The Left key is the one input that does both.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "runner/HurdleDetector.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "track/DestinationPoint.h"
#include "track/Target.h"

using namespace game;

namespace {

// The whole wife at an open junction: her path follower on the root and her controls
// on the model, both reading the same swipes and keys in the same frames.
struct Junction : wife::LevelWorld {
    rp::NavAgent& agent = wifeRoot.add<rp::NavAgent>();
    PlayerCube& cube = wifeRoot.add<PlayerCube>();
    rp::SceneObject& centerMark = world.create("Center", &wifeRoot);
    rp::SceneObject& leftMark = world.create("Left", &wifeRoot);
    rp::SceneObject& rightMark = world.create("Right", &wifeRoot);
    rp::SceneObject& model = world.create("Model", &wifeRoot);
    rp::Animator& animator = model.add<rp::Animator>();
    NavPlayerController& controls = model.add<NavPlayerController>();
    HurdleDetector& detector = world.create("Detector", &wifeRoot).add<HurdleDetector>();
    rp::SceneObject& husband = world.create("HusbandRoot");
    rp::SceneObject& start = waypoint("Junction", {0, 0, 20});
    rp::SceneObject& leftBranch = waypoint("LeftBranch", {-20, 0, 30});
    rp::SceneObject& rightBranch = waypoint("RightBranch", {20, 0, 30});

    // Builds a place she can be sent to, with a line object at x 0 and the same z for the path
    // follower to align to. The line is a child of the waypoint but is placed in world space, so a
    // branch at x -20 still has its line at x 0.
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

    Junction() {
        // Only the junction gets branches. Left leads to x -20 and right to x 20, so the
        // destination alone tells which way she was sent.
        start.get<Target>()->leftTarget = &leftBranch;
        start.get<Target>()->rightTarget = &rightBranch;
        level.targets = {&start};
        cube.target = start.get<Target>();
        cube.alignTarget = start.get<DestinationPoint>();
        cube.husband = &husband;
        husband.transform.setPosition({0, 0, 25});
        agent.speed = 0;  // she stays where she is; only her destination shows the branch
        leftMark.transform.localPosition = {-2.5f, 0, 0};
        rightMark.transform.localPosition = {2.5f, 0, 0};
        controls.gameManager = &gameManager;
        controls.playerCube = &cube;
        controls.hurdleDetector = &detector;
        controls.center = &centerMark;
        controls.left = &leftMark;
        controls.right = &rightMark;
        controls.sideSpeed = 30;
        controls.jumpSize = 2;
        controls.jumpSpeed = 10;
        controls.downSpeed = 10;
        controls.sideSound = clip("side");
        // One frame runs with everything wired, before any test opens the junction or plays input.
        frames();
    }
};

}  // namespace

TEST_F(Junction, ASidewaysSwipeOrRightKeyTakesTheBranchAndNoLane) {
    struct Case {
        const char* name;
        std::function<void(rp::ScriptedInput&)> input;
        rp::SceneObject* branch;  // where the agent is sent, or null for no turn
        std::vector<std::string> fired;
        // True where the input must leave the junction open, as for the swipe up, which makes her
        // jump and takes no branch.
        bool stillOpen = false;
    };
    const std::vector<Case> cases = {
        {"swipe left", [](rp::ScriptedInput& s) { s.swipe({600, 900}, {200, 950}); }, &leftBranch, {}},
        {"swipe right", [](rp::ScriptedInput& s) { s.swipe({600, 900}, {900, 950}); }, &rightBranch, {}},
        {"Right key", [](rp::ScriptedInput& s) { s.press(rp::Key::Right); }, &rightBranch, {}},
        // Left goes down first, which takes the branch; its release then finds the
        // junction closed and changes lane as well.
        {"Left key", [](rp::ScriptedInput& s) { s.press(rp::Key::Left); }, &leftBranch, {"DodgeLeft"}},
        {"swipe up", [](rp::ScriptedInput& s) { s.swipe({600, 900}, {620, 1300}); }, nullptr, {"Jump"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sends her back towards the junction. Otherwise the branch taken in the case before would
        // remain her destination, and a case that failed to turn could still pass.
        cube.SetNextDestination(start);
        cube.canTurn = true;
        controls.playerLan = NavPlayerController::PlayerLan::CENTER;
        // A jump or slide may still be running after five frames, so its flags are dropped before
        // the next case and the model is put back at the centre.
        controls._leftMoving = controls._rightMoving = controls._jump = controls._down = false;
        model.transform.localPosition = glm::vec3(0);
        size_t firedBefore = animator.triggerHistory().size();
        recorder().clear();
        c.input(*script);
        // Enough frames for a key to go down and come up again, which the Left key needs because
        // its two effects happen at different moments.
        frames(5);
        const auto& history = animator.triggerHistory();
        EXPECT_EQ(std::vector<std::string>(history.begin() + firedBefore, history.end()), c.fired);
        EXPECT_EQ(cube.canTurn, c.stillOpen);
        // Without a branch she must still be heading for the junction itself, which shows that the
        // swipe up did not disturb her path.
        glm::vec3 heading = c.branch ? c.branch->transform.position() : start.transform.position();
        EXPECT_EQ(agent.destination(), heading);
        // The Left key and the swipe up each fire a trigger and are skipped here: the first really
        // does change lane, and the second is not a turn. For the others, a single "side" shows
        // that the turn sounds once although both components read the input.
        if (c.fired.empty()) {
            EXPECT_EQ(model.transform.localPosition.x, 0.0f) << "a turn is not also a lane change";
            EXPECT_EQ(oneShots(), std::vector<std::string>{"side"}) << "only the side sound";
        }
    }
}
