/*
 * Pins down how the second runner moves: a lane switch sets a sideways factor for the clip's root
 * motion, and a jump blends the runner over to its lane. The tests call the controller directly on
 * a Runner with known settings, step the world and read back position, label, triggers and log.
 * Lane, factor, blend clock and state live in the controller and carry over between calls, so a
 * switch has to come before the jump that is to take the runner to the new lane.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "PrototypeFixture.h"
#include "prototypes/PlayerController.h"

using game::PlayerController;
using Lane = PlayerController::PlayerLane;
using State = PlayerController::PlayerState;
using prototest::kFrame;
using prototest::ProtoWorld;

namespace {

// The second runner in the air at the origin (it has no gravity), its animator's one
// state carrying it by `rootMotion` metres a second.
struct Runner : ProtoWorld {
    // The members initialise in this order: body() fills in animator while o is bound, and c is
    // then added to o.
    rp::Animator* animator = nullptr;
    rp::SceneObject& o;
    PlayerController& c;

    explicit Runner(glm::vec3 rootMotion = glm::vec3(0.0f))
        : o(body("PlayerController", {0, 0, 0}, &animator, rootMotion)), c(o.add<PlayerController>()) {
        c.animator = animator;
        c.laneText = label;
        c.r_speed = 0.1f;
        c.jumpSize = 2.0f;
        c.switchDistance = 0.5f;
        c.leftOffset = 3.0f;
        c.leftLaneX = -2.5f;
        c.centralLaneX = 0.0f;
        c.rightLaneX = 2.5f;
    }
    glm::vec3 pos() const { return o.transform.position(); }
};

}  // namespace

TEST(PlayerController, SwitchLaneTableSetsOnlyTheSidewaysFactor) {
    struct Case {
        Lane from, arg;
        bool applies;
        const char* label = "";
        Lane to = Lane::CentralLane;
        float sDis = 0.0f;
        const char* trigger = "";
    };
    // The second lane is a direction, not a destination: LeftLane from the right lane ends in the
    // centre. Going left the factor is 1.5, which is leftOffset 3.0 times switchDistance 0.5;
    // going right it is the plain 0.5. Asking for the lane it is in changes nothing.
    const Case cases[] = {
        // From the centre to the right the factor is the switch distance, as from the left.
        {Lane::CentralLane, Lane::RighLane, true, "Right Lane", Lane::RighLane, 0.5f, "DodgeRight"},
        {Lane::CentralLane, Lane::LeftLane, true, "Left Lane", Lane::LeftLane, 1.5f, "DodgeLeft"},
        {Lane::RighLane, Lane::LeftLane, true, "Central Lane", Lane::CentralLane, 1.5f, "DodgeLeft"},
        {Lane::LeftLane, Lane::RighLane, true, "Central Lane", Lane::CentralLane, 0.5f, "DodgeRight"},
        {Lane::LeftLane, Lane::LeftLane, false},
        {Lane::RighLane, Lane::RighLane, false},
        {Lane::CentralLane, Lane::CentralLane, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.from)) + " by " + std::to_string(int(c.arg)));
        Runner t;
        t.frames(1);
        t.c.playerLane = c.from;
        // A value that no switch produces, so a refused switch can be seen to leave the factor
        // alone.
        t.c.s_dis = 9.0f;
        t.c.SwitchLane(c.arg);
        EXPECT_FALSE(t.c.lerping) << "a switch starts no blend";
        EXPECT_EQ(t.c.playerLane, c.applies ? c.to : c.from);
        EXPECT_FLOAT_EQ(t.c.s_dis, c.applies ? c.sDis : 9.0f);
        EXPECT_EQ(t.label->text, c.label);
        EXPECT_EQ(t.animator->triggerHistory(),
                  c.applies ? std::vector<std::string>{c.trigger} : std::vector<std::string>{});
    }
}

TEST(PlayerController, RunningStepsAFixedDistanceAFrameAndTakesTheSidewaysRootMotion) {
    struct Case {
        float dt;
        int frames;
    };
    // Both cases last one second, yet z ends at 6.0 with 60 frames and at 3.0 with 30. The
    // sideways drift is 0.5 * 2.0 = 1 m/s in both, less the first frame: 59/60 against 29/30 of a
    // metre.
    for (Case c : {Case{1.0f / 60.0f, 60}, Case{1.0f / 30.0f, 30}}) {
        SCOPED_TRACE(c.frames);
        Runner t({2.0f, 1.0f, 0.0f});  // a clip drifting right and up
        t.c.s_dis = 0.5f;
        t.frames(c.frames, c.dt);
        // One second either way: the distance counts frames, the drift counts time.
        EXPECT_NEAR(t.pos().z, 0.1f * float(c.frames), 1e-3f);
        EXPECT_NEAR(t.pos().x, 0.5f * 2.0f * (1.0f - c.dt), 1e-3f) << "root motion read a frame late";
        EXPECT_NEAR(t.pos().y, 0.0f, 1e-4f) << "running ignores the clip's rise";
        EXPECT_FLOAT_EQ(t.c.velocity.z, 0.1f);
    }
}

// The factor only scales the clip's sideways motion, so with none the product stays 0 for all 120
// frames, while playerLane already names the new lane.
TEST(PlayerController, ASwitchAloneNeverReachesTheLane) {
    Runner t;  // a clip with no sideways motion
    t.frames(1);
    t.c.SwitchLane(Lane::LeftLane);
    t.frames(120);
    EXPECT_FLOAT_EQ(t.pos().x, 0.0f);
    EXPECT_EQ(t.c.playerLane, Lane::LeftLane);
}

TEST(PlayerController, AJumpBlendsToTheLaneTwiceAsFastAndKeepsTheJumpRuleAfterwards) {
    Runner t({0.0f, 1.5f, 0.0f});
    t.frames(1);
    t.c.SwitchLane(Lane::LeftLane);
    // The switch before it has chosen the lane; the jump is what starts the blend towards it.
    t.c.Jump();
    EXPECT_EQ(t.c.playerState, State::JUMP);
    EXPECT_TRUE(t.c.lerping);
    EXPECT_EQ(t.animator->triggerHistory().back(), "Jump");
    // Drops the lines logged so far, so that the count and the first line below belong to these 30
    // frames.
    t.world.log().clear();
    t.frames(30);
    // Both steps advance the one clock.
    EXPECT_NEAR(t.c.timeElapsed, 60 * kFrame, 1e-4f);
    EXPECT_LT(t.pos().x, -0.1f);
    EXPECT_GT(t.pos().x, -2.5f);
    EXPECT_FLOAT_EQ(t.pos().y, 0.0f) << "the blend holds it on the ground";
    EXPECT_EQ(t.world.log().count("Jump is done"), 30);
    std::ostringstream first;
    first << "Delta pos " << 0.0f;
    EXPECT_EQ(t.world.log().lines().front(), first.str());

    // The clock gains 2/60 s a frame, so the blend takes 45 frames and is long over after 30 + 70.
    t.frames(70);  // past the blend's 1.5 s
    EXPECT_FALSE(t.c.lerping);
    EXPECT_FLOAT_EQ(t.pos().x, -2.5f);
    // Whichever step saw the clock run out, the factor ends at (or a hair under) the size.
    EXPECT_NEAR(t.c.y_dis, 2.0f, 1e-3f);
    EXPECT_EQ(t.c.playerState, State::JUMP) << "nothing sets it back";
    const float y = t.pos().y;
    t.world.log().clear();
    t.frames(1);
    // Now the clip's rise times the jump size.
    EXPECT_NEAR(t.pos().y - y, 1.5f * kFrame * 2.0f, 1e-3f);
    std::ostringstream line;
    line << "Delta pos " << t.c.velocity.y;
    EXPECT_EQ(t.world.log().lines(), (std::vector<std::string>{line.str(), "Jump is done"}));
}

TEST(PlayerController, AJumpBlendsFromWhereItStandsNotFromAnEarlierBlend) {
    struct Case {
        const char* what;
        float standing;  // world x when the jump starts
        bool jumpedBefore;
    };
    for (Case c : {Case{"first jump, right of the centre", 2.5f, false},
                   Case{"after a blend to the left lane, back in the centre", 0.0f, true}}) {
        SCOPED_TRACE(c.what);
        Runner t;
        t.frames(1);
        if (c.jumpedBefore) {
            t.c.SwitchLane(Lane::LeftLane);
            t.c.Jump();
            // More than the 45 frames a blend needs, so the first jump has fully reached the left
            // lane.
            t.frames(100);
            ASSERT_FLOAT_EQ(t.pos().x, -2.5f);
            t.c.SwitchLane(Lane::RighLane);  // the centre, by a dodge of its own
        } else {
            t.c.SwitchLane(Lane::RighLane);
        }
        t.o.transform.setPosition({c.standing, 0, t.pos().z});
        t.c.Jump();
        t.frames(1);
        EXPECT_NEAR(t.pos().x, c.standing, 0.05f) << "no jump to another lane";
    }
}

TEST(PlayerController, OtherStatesStandStillButTheCorridorHolds) {
    Runner t({3.0f, 0.0f, 0.0f});
    t.c.s_dis = 1.0f;
    t.c.playerState = State::SLIDING;
    t.o.transform.setPosition({6.0f, 0.0f, 5.0f});
    // Running would add 0.1 a frame to z, 2.0 in all, so an unchanged 5.0 shows that this state
    // does not move forward. The pull back from x 6 to the corridor's edge happens all the same.
    t.frames(20);
    EXPECT_FLOAT_EQ(t.pos().x, PlayerController::kCorridor);
    EXPECT_FLOAT_EQ(t.pos().z, 5.0f);
}

TEST(PlayerController, JumpCharacterLiftsAtOnceAndTurnsThrowsSlides) {
    Runner t;
    t.frames(1);
    t.c.JumpCharacter();
    // No frame has been stepped since the call: the lift by jumpSize is made inside it.
    EXPECT_NEAR(t.pos().y, 2.0f, 1e-4f);
    t.c.TakeTurn("R");
    EXPECT_EQ(t.label->text, "TurnRight");
    // An unknown direction leaves the label as it was and fires no trigger, as the single
    // RightTurn in the history below confirms.
    t.c.TakeTurn("?");
    EXPECT_EQ(t.label->text, "TurnRight");
    t.c.Slip();
    EXPECT_EQ(t.c.playerState, State::RUNNING) << "a slide changes no state";
    t.c.Throw();
    EXPECT_EQ(t.label->text, "Throw");
    EXPECT_EQ(t.animator->triggerHistory(), (std::vector<std::string>{"RightTurn", "Slip", "Throw"}));
}
