/*
 * Runs small movement, camera, touch and button behaviours in a simulated world and checks where
 * they leave their objects, labels and log. A test creates objects, sets the behaviour's fields,
 * queues key or touch input, advances a counted number of frames and then reads the result. Queued
 * input takes effect as frames run, so the frame counts are part of the expected values. Mover
 * packs that setup for the lane tests; the others build their objects in place.
 */
#include <gtest/gtest.h>

#include "PrototypeFixture.h"
#include "platform/media/Camera.h"
#include "platform/nav/NavAgent.h"
#include "prototypes/CameraMovement.h"
#include "prototypes/Cube.h"
#include "prototypes/EnemyMoving.h"
#include "prototypes/MyTouchControl.h"
#include "prototypes/PlayerTranslateController.h"
#include "prototypes/ScriptOne.h"
#include "prototypes/ScriptTwo.h"

using game::PlayerTranslateController;
using Pos = PlayerTranslateController::PlayerPostion;
using prototest::kFrame;
using prototest::ProtoWorld;
using rp::Key;

namespace {

// The keyboard mover with lanes at x -2 / 0 / 2.
struct Mover : ProtoWorld {
    rp::SceneObject& o;
    PlayerTranslateController& m;

    // The closing frame lets the component run once with these settings. It also moves the object
    // forward, so distance totals must include it.
    explicit Mover(float x) : o(at("Mover", {x, 0, 0})), m(o.add<PlayerTranslateController>()) {
        m.forwardSpeed = 6.0f;
        m.s_dis = 2.0f;
        m.y_dis = 0.01f;
        m.sideSpeed = 8.0f;
        frames(1);
    }
    glm::vec3 pos() const { return o.transform.position(); }
    // Press and let go of a key; Left acts on the release, Right on the press.
    void tap(Key k) {
        // Two frames cover the press and the release, so a Left slide has already begun when this
        // returns.
        input->press(k);
        frames(2);
    }
};

}  // namespace

TEST(PlayerTranslateController, ALeftMoveEndsOneLaneOverAndRisesAsItGoes) {
    struct Case {
        float from;
        bool toCentre;  // from the right lane
        Pos settled;
    };
    for (Case c : {Case{2.0f, true, Pos::CENTER}, Case{0.0f, false, Pos::LEFT}}) {
        SCOPED_TRACE(c.from);
        Mover t(c.from);
        t.tap(Key::Left);
        EXPECT_TRUE(t.world.log().contains("Left call"));
        EXPECT_EQ(t.m.moveCenter, c.toCentre);
        int slid = t.pos().x < c.from;  // the release frame already slid
        // moveLeft drops when the slide arrives; the cap of 200 keeps a slide that never ends from
        // hanging the test.
        for (int f = 0; t.m.moveLeft && f < 200; ++f) {
            EXPECT_EQ(t.m.playerPostion, c.toCentre ? Pos::CENTE_RIGHT : Pos::CENTER_LEFT);
            const float x = t.pos().x;
            t.frames(1);
            slid += t.pos().x < x;
        }
        EXPECT_EQ(t.m.playerPostion, c.settled);
        EXPECT_LE(t.pos().x, c.toCentre ? 0.0f : -2.0f);
        // The slide stops in the first frame that reaches or passes the lane, so it may overshoot
        // by less than one frame's travel. From x 2 it ends between -8 * kFrame and 0, with 1e-4
        // for rounding.
        EXPECT_GT(t.pos().x, (c.toCentre ? 0.0f : -2.0f) - 8.0f * kFrame - 1e-4f);
        EXPECT_FALSE(t.m.moveCenter);
        // Every frame that slid it sideways also lifted it.
        EXPECT_GE(slid, 15);
        // y_dis is a lift per frame, not per second: 15 sliding frames raise it by 0.15.
        EXPECT_NEAR(t.pos().y, 0.01f * float(slid), 1e-4f);
    }
}

TEST(PlayerTranslateController, NothingMovesItRight) {
    struct Case {
        float from;
        bool centreFlag;
    };
    // From the left lane the press only raises flags; from the centre only moveRight.
    for (Case c : {Case{-2.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.from);
        Mover t(c.from);
        t.tap(Key::Right);
        EXPECT_TRUE(t.world.log().contains("Right call"));
        EXPECT_TRUE(t.m.moveRight);
        EXPECT_EQ(t.m.moveCenter, c.centreFlag);
        t.frames(60);
        EXPECT_FLOAT_EQ(t.pos().x, c.from);
    }
}

TEST(PlayerTranslateController, InTheLeftLaneLeftOnlySaysSo) {
    Mover t(-2.0f);
    t.tap(Key::Left);
    EXPECT_EQ(t.world.log().count("Left call"), 1);
    EXPECT_FALSE(t.m.moveLeft);
    t.frames(30);
    EXPECT_FLOAT_EQ(t.pos().x, -2.0f);
    // One frame in the constructor, 2 in tap and 30 here make the 33 frames of forward travel.
    EXPECT_NEAR(t.pos().z, 6.0f * 33 * kFrame, 1e-3f) << "forward all the same";
}

// The step stays one whole unit under pitch: at 40 degrees down the flat part of forward is
// shorter than 1, so it must be normalised again to give (0, 0, 1).
TEST(CameraMovement, MovesAUnitAFrameAlongTheCamerasFlatAxes) {
    struct Case {
        const char* view;
        glm::vec3 cameraEuler;  // degrees
        Key key;
        glm::vec3 step;  // per frame
    };
    const Case cases[] = {
        {"level, forward", {0, 0, 0}, Key::Up, {0, 0, 1}},
        {"pitched down, forward", {40, 0, 0}, Key::W, {0, 0, 1}},
        {"turned right, forward", {0, 90, 0}, Key::Up, {1, 0, 0}},
        {"level, left", {0, 0, 0}, Key::A, {-1, 0, 0}},
        // Looking straight down there is no flat forward: "Vertical" does nothing.
        {"straight down, forward", {90, 0, 0}, Key::Up, {0, 0, 0}},
        {"straight down, right", {90, 0, 0}, Key::D, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ProtoWorld t;
        auto& cam = t.at("Main", {0, 10, 0});
        cam.transform.setLocalEulerAngles(c.cameraEuler);
        cam.add<rp::Camera>().isMain = true;
        auto& o = t.at("Mover", {0, 0, 0});
        o.add<game::CameraMovement>();
        // The key is held for 10 frames, longer than the 5 that run, so the total is 5 whole
        // steps.
        t.input->hold(c.key, 10);
        t.frames(5, 1.0f / 30.0f);  // not scaled by time
        const glm::vec3 p = o.transform.position();
        EXPECT_NEAR(p.x, 5 * c.step.x, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        EXPECT_NEAR(p.z, 5 * c.step.z, 1e-4f);
    }
}

TEST(CameraMovement, WithoutAMainCameraTheStepFailsAndIsLogged) {
    ProtoWorld t;
    t.expectClean = false;
    t.at("Mover", {0, 0, 0}).add<game::CameraMovement>();
    t.frames(1);
    EXPECT_EQ(t.world.log().errors().size(), 1u);
}

TEST(MyTouchControl, CountsTouchedFramesAndNamesTheVerticalSwipe) {
    struct Case {
        glm::vec2 from, to;
        const char* line;  // "" for none
    };
    // Screen y grows upwards, and the sign of the vertical change picks the name: {20, -600} gives
    // TouchDown and {-20, 600} gives TouchUp. The level swipe names nothing and leaves the last
    // count in the label.
    for (Case c : {Case{{500, 900}, {520, 300}, "TouchDown"}, Case{{500, 300}, {480, 900}, "TouchUp"},
                   Case{{100, 500}, {900, 500}, ""}}) {
        SCOPED_TRACE(c.line);
        ProtoWorld t;
        auto& touch = t.world.create("Touch").add<game::MyTouchControl>();
        touch.text = t.label;
        t.frames(1);
        t.input->swipe(c.from, c.to, 3);
        t.frames(2);
        EXPECT_EQ(t.label->text, "Count2");
        // These four frames finish the swipe's last two and add two idle ones, which must not
        // raise i.
        t.frames(4);
        EXPECT_EQ(touch.i, 4) << "Began, two moves, Ended";
        EXPECT_EQ(touch.startTouchPos, c.from);
        EXPECT_EQ(touch.endTouchPos, c.to);
        EXPECT_EQ(t.label->text, *c.line ? std::string(c.line) : std::string("Count4"));
        EXPECT_EQ(t.world.log().count("TouchDown") + t.world.log().count("TouchUp"), *c.line ? 1 : 0);
        if (*c.line) {
            EXPECT_TRUE(t.world.log().contains(c.line));
        }
    }
}

TEST(SmallPrototypes, AForwardMoverItsReEnablerAnAgentSentOnceAndTheJoinButton) {
    ProtoWorld t;
    auto& mover = t.at("Mover", {0, 0, 0});
    mover.transform.setLocalEulerAngles({0, 90, 0});
    auto& one = mover.add<game::ScriptOne>();
    one.forwardMovingSpeed = 3.0f;
    mover.add<game::ScriptTwo>();

    auto& goal = t.at("Goal", {10, 0, 0});
    auto& walker = t.at("Walker", {0, 0, 5});
    auto& agent = walker.add<rp::NavAgent>();
    agent.speed = 100.0f;
    agent.acceleration = 1000.0f;
    walker.add<game::EnemyMoving>().target = &goal;
    auto& cube = t.world.create("Cube").add<game::Cube>();

    t.frames(30);
    EXPECT_NEAR(mover.transform.position().x, 3.0f * 30 * kFrame, 1e-3f) << "along its own forward";
    // ScriptOne is switched off first, so enabled() can turn true again only through a reaction to
    // the object going inactive.
    one.setEnabled(false);
    mover.setActive(false);
    EXPECT_TRUE(one.enabled()) << "switching the object off switches the mover back on";

    EXPECT_EQ(walker.get<rp::NavAgent>()->destination(), glm::vec3(10, 0, 0));
    // Moving the goal to the other side tells the two behaviours apart: a follower would head for
    // x -10, while one sent once stays at 10.
    goal.transform.setPosition({-10, 0, 0});
    t.frames(60);
    EXPECT_NEAR(walker.transform.position().x, 10.0f, 1e-3f) << "sent once, not after the goal";

    ASSERT_TRUE(cube.CallMethod("JoinUS"));
    EXPECT_TRUE(t.world.log().contains("Join us"));
}
