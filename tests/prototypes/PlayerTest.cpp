/*
 * Covers the lane runner's movement, falling, lane switches and collisions with hurdles. Runner
 * puts her on a floor with distinct lane values and lets her settle; the tests then call her moves
 * or set a block in her path, step the world and read her fields, the animator's triggers, the
 * camera shake and the log. A switch sets up a sideways factor that later frames apply and let
 * decay. A hurdle bump uses up a hit or, with none left, fells her, and that ends her movement but
 * not the corridor limit.
 */
#include <gtest/gtest.h>

#include "PrototypeFixture.h"
#include "prototypes/Player.h"

using game::Player;
using Lane = Player::PlayerLane;
using prototest::kFrame;
using prototest::ProtoWorld;

namespace {

// The lane runner on the floor at the origin, with lane values that tell apart which
// one a switch takes.
struct Runner : ProtoWorld {
    rp::Animator* animator = nullptr;
    // The comma operator lays the floor first and then yields the body, so the ground is there
    // before the first frame.
    rp::SceneObject& o = (ground(), body("Player", {0, 0, 0}, &animator));
    Player& p = o.add<Player>();

    Runner() {
        p.laneText = label;
        p.leftLaneX = -0.4f;
        p.rightLaneX = 0.3f;
        p.switchDistance = 0.7f;
        p.numOfHurts = 2;
        p.shakeIntensity = 1.5f;
        p.shakeTime = 0.25f;
        // These two frames already carry her 2 * 5 / 60 = 0.17 m forward, so tests that measure z
        // have to count them in.
        frames(2);  // settled on the floor
    }
    // Runs on until a hurdle bump has been handled (the hit count or the fall changed).
    bool bump() {
        // Both signs are needed, because a bump with no hits left shows in fall and not in the
        // count. The limit of 120 frames is 10 m at 5 m/s, well beyond a block at z 2; false means
        // that nothing was hit in that time.
        const int hits = p.numOfHurts;
        for (int f = 0; f < 120; ++f) {
            frames(1);
            if (p.numOfHurts != hits || p.fall) return true;
        }
        return false;
    }
    float x() const { return o.transform.position().x; }
    float z() const { return o.transform.position().z; }
};

}  // namespace

TEST(Player, SwitchLaneTable) {
    struct Case {
        Lane from, arg;
        bool applies;
        const char* label = "";
        Lane to = Lane::CentralLane;
        float endValue = 0.0f;
        const char* trigger = "";
        float sDis = 0.0f;  // the lateral factor right after the switch
    };
    const float before = 0.05f;
    // endValue follows the direction and not the lane reached: both ways into the centre end at a
    // side lane's value, -0.4 from the right and 0.3 from the left. Only centre to right replaces
    // the factor at once, with switchDistance; the other switches leave it at 0.05 until a frame
    // is stepped. CentralLane as the argument is refused from each lane.
    const Case cases[] = {
        {Lane::CentralLane, Lane::RighLane, true, "Right Lane", Lane::RighLane, 0.3f, "DodgeRight", 0.7f},
        {Lane::CentralLane, Lane::LeftLane, true, "Left Lane", Lane::LeftLane, -0.4f, "DodgeLeft", before},
        {Lane::RighLane, Lane::LeftLane, true, "Central Lane", Lane::CentralLane, -0.4f, "DodgeLeft", before},
        {Lane::LeftLane, Lane::RighLane, true, "Central Lane", Lane::CentralLane, 0.3f, "DodgeRight", before},
        {Lane::LeftLane, Lane::LeftLane, false},
        {Lane::RighLane, Lane::RighLane, false},
        {Lane::CentralLane, Lane::CentralLane, false},
        {Lane::LeftLane, Lane::CentralLane, false},
        {Lane::RighLane, Lane::CentralLane, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.from)) + " by " + std::to_string(int(c.arg)));
        Runner t;
        t.p.playerLane = c.from;
        t.p.s_dis = before;
        t.label->text = "untouched";
        // An x that matches none of the lane values, so that startValue can only have come from
        // her position.
        t.o.transform.setPosition({1.25f, 0, t.z()});
        t.p.SwitchLane(c.arg);
        EXPECT_EQ(t.p.lerping, c.applies);
        EXPECT_FLOAT_EQ(t.p.s_dis, c.applies ? c.sDis : before);
        if (!c.applies) {
            EXPECT_EQ(t.p.playerLane, c.from);
            EXPECT_EQ(t.label->text, "untouched");
            EXPECT_TRUE(t.animator->triggerHistory().empty());
            continue;
        }
        EXPECT_EQ(t.label->text, c.label);
        EXPECT_EQ(t.p.playerLane, c.to);
        EXPECT_FLOAT_EQ(t.p.endValue, c.endValue);
        EXPECT_EQ(t.animator->triggerHistory(), std::vector<std::string>{c.trigger});
        EXPECT_FLOAT_EQ(t.p.timeElapsed, 0.0f);
        EXPECT_FLOAT_EQ(t.p.startValue, 1.25f);
    }
}

// Within a frame she moves first and the factor is updated afterwards, so a new factor shows in
// the position one frame later. The first frame moves 0.7 * 5 / 60 = 0.058 m, the second 0.3 * 5 /
// 60 = 0.025 m. After the second the factor has lost 1/180 of its value, one frame out of 3 s.
TEST(Player, AFrameMovesWithTheFactorTheSwitchLeftThenTheDecayTakesOver) {
    Runner t;
    t.p.SwitchLane(Lane::RighLane);
    float x0 = t.x();
    t.frames(1);
    // The switch's own factor first, the decay's start value in the frame after.
    EXPECT_NEAR(t.x() - x0, 0.7f * 5.0f * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(t.p.s_dis, 0.3f);
    x0 = t.x();
    t.frames(1);
    EXPECT_NEAR(t.x() - x0, 0.3f * 5.0f * kFrame, 1e-4f);
    EXPECT_NEAR(t.p.s_dis, 0.3f * (1.0f - kFrame / 3.0f), 1e-5f);
    // Four frames: two from the Runner's constructor and two here.
    EXPECT_NEAR(t.z(), 4 * 5.0f * kFrame, 1e-3f) << "straight ahead at 5 m/s all along";
}

TEST(Player, TheDriftNeverQuiteEndsAndTheCorridorStopsIt) {
    Runner t;
    t.p.rightLaneX = 0.6f;
    t.p.lerpDuration = 0.5f;
    t.p.SwitchLane(Lane::RighLane);
    // The decay lasts 0.5 s, or 30 frames, so it is over by now.
    t.frames(40);
    ASSERT_FALSE(t.p.lerping);
    // What is left of the decay: small, never zero.
    EXPECT_GT(t.p.s_dis, 0.0f);
    // The bound is two frames' worth of decay, 0.6 * 2 / 60 / 0.5 = 0.04. A factor of 0.02, one
    // frame's worth, still drifts 0.1 m/s, about 1 m in the 600 frames below.
    EXPECT_LT(t.p.s_dis, 0.6f * 2 * kFrame / 0.5f);
    const float settled = t.x();
    t.frames(600);
    EXPECT_GT(t.x(), settled + 0.5f) << "she goes on drifting";
    t.frames(60 * 60);
    EXPECT_FLOAT_EQ(t.x(), Player::kCorridor);
    EXPECT_GT(t.z(), 300.0f) << "held by the corridor, not stopped";
}

TEST(Player, GravityIsTakenOffOncePerFrameSoTheFallDependsOnTheFrameRate) {
    struct Case {
        float dt;
        int frames;
    };
    float fallAt60 = 0.0f;
    // The 60 Hz case has to come first, as the other one is compared with its result. Speeds of 1
    // to 30 held for 1/60 s each add up to 7.75, speeds of 1 to 15 held for 1/30 s each to 4.0,
    // about 0.52 of that and so under the 0.6 limit.
    for (Case c : {Case{1.0f / 60.0f, 30}, Case{1.0f / 30.0f, 15}}) {
        SCOPED_TRACE(c.frames);
        ProtoWorld w;  // no floor: half a second in the air
        rp::Animator* animator = nullptr;
        auto& o = w.body("Player", {0, 100, 0}, &animator);
        auto& p = o.add<Player>();
        w.frames(c.frames, c.dt);
        EXPECT_FLOAT_EQ(p._yVelocity, -float(c.frames));
        EXPECT_FALSE(animator->GetBool("IsGrounded"));
        const float fell = 100.0f - o.transform.position().y;
        if (c.frames == 30)
            fallAt60 = fell;
        else
            EXPECT_LT(fell, fallAt60 * 0.6f) << "fewer frames, less speed gathered";
    }
}

TEST(Player, OnTheGroundTheVerticalSpeedKeepsItsLastValue) {
    Runner t;
    t.o.transform.setPosition({0, 0.5f, t.z()});
    t.frames(30);
    EXPECT_TRUE(t.animator->GetBool("IsGrounded"));
    EXPECT_LT(t.p._yVelocity, 0.0f);
    // Landing does not reset the speed to zero, and another 30 frames on the floor do not add to
    // it.
    const float kept = t.p._yVelocity;
    t.frames(30);
    EXPECT_FLOAT_EQ(t.p._yVelocity, kept);
    EXPECT_NEAR(t.o.transform.position().y, 0.0f, 0.02f);
}

TEST(Player, AHurdleBumpSpendsAHitByTheHurdlesLane) {
    using L = game::Hurdle::Hurdle_Lan;
    struct Case {
        L lan;
        int draw;  // for a centre hurdle
        const char* trigger;
    };
    for (Case c : {Case{L::RIGHT, -1, "HitRight"}, Case{L::LEFT, -1, "HitLeft"},
                   Case{L::CENTER, 1, "HitRight"}, Case{L::CENTER, 0, "HitLeft"}}) {
        SCOPED_TRACE(c.trigger + std::to_string(int(c.lan)));
        Runner t;
        rp::BoxCollider& hurdle = t.block(2.0f, "Hurdle", c.lan);
        t.frames(1);  // the hurdle wakes (and draws for its coin waves)
        // Scripted only after the hurdle's waking frame, since its own draws would otherwise use
        // up the value. A centre hurdle has no side, so the draw picks one: 1 is right, 0 is left.
        if (c.draw >= 0) t.world.random().scriptInts({c.draw});
        ASSERT_TRUE(t.bump());
        EXPECT_EQ(t.triggers(*t.animator, c.trigger), 1);
        EXPECT_EQ(t.p.numOfHurts, 1);
        EXPECT_TRUE(hurdle.isTrigger) << "she runs on through it";
        EXPECT_FLOAT_EQ(t.rig->amplitudeGain, 1.5f);
        EXPECT_FLOAT_EQ(t.shake->shakeTimer, 0.25f);
        EXPECT_FALSE(t.p.fall);
        t.frames(30);
        // The block ends at z 2.25, so passing 3 means she went through it and was not pushed
        // back.
        EXPECT_GT(t.z(), 3.0f);
        EXPECT_EQ(t.p.numOfHurts, 1) << "one hurdle, one hit";
    }
}

TEST(Player, BumpsThatCountForNothing) {
    struct Case {
        const char* tag;
        game::Hurdle::Hurdle_Lan lan;
    };
    // Another tag, and a hurdle whose lane is none of the three.
    for (Case c : {Case{"Building", game::Hurdle::Hurdle_Lan::CENTER},
                   Case{"Hurdle", static_cast<game::Hurdle::Hurdle_Lan>(7)}}) {
        SCOPED_TRACE(c.tag);
        Runner t;
        rp::BoxCollider& wall = t.block(2.0f, c.tag, c.lan);
        // Unhindered, 40 frames would take her 3.3 m further, well past the block.
        t.frames(40);
        EXPECT_EQ(t.p.numOfHurts, 2);
        EXPECT_FALSE(wall.isTrigger);
        EXPECT_LT(t.z(), 2.0f) << "held up by the wall";
        EXPECT_FLOAT_EQ(t.rig->amplitudeGain, 0.0f);
        EXPECT_EQ(t.animator->triggerHistory(), std::vector<std::string>{});
    }
}

TEST(Player, TheBumpWithNoHitsLeftFellsHerForGood) {
    Runner t;
    // With no hits left the next bump is the last; bump() then returns because fall is set.
    t.p.numOfHurts = 0;
    rp::BoxCollider& hurdle = t.block(2.0f);
    ASSERT_TRUE(t.bump());
    EXPECT_TRUE(t.p.fall);
    EXPECT_EQ(t.triggers(*t.animator, "Fall"), 1);
    EXPECT_TRUE(hurdle.isTrigger);
    EXPECT_FLOAT_EQ(t.rig->amplitudeGain, 1.5f);

    // Down: no movement, a "Fall" line a frame, only the corridor still holds.
    const glm::vec3 down = t.o.transform.position();
    t.world.log().clear();
    t.o.transform.setPosition({9.0f, down.y, down.z});
    // Called while she is down, to show that a switch cannot get her moving again.
    t.p.SwitchLane(Lane::RighLane);
    t.frames(30);
    EXPECT_EQ(t.world.log().count("Fall"), 30);
    EXPECT_FLOAT_EQ(t.x(), Player::kCorridor);
    EXPECT_FLOAT_EQ(t.z(), down.z);
}

TEST(Player, TurnsThrowsAndSlides) {
    struct Case {
        const char* what;
        std::string label;  // "" leaves the label as it was
        std::vector<std::string> triggers;
    };
    const Case cases[] = {
        {"L", "TurnLeft", {"LeftTurn"}},
        {"R", "TurnRight", {"RightTurn"}},
        {"X", "", {}},
        {"Throw", "Throw", {"Throw"}},
        {"Slip", "", {"Slip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runner t;
        t.label->text = "";
        // Copied to a string so that the comparisons below look at the text and not at pointers. A
        // name other than Throw or Slip is passed on as the turn's direction.
        const std::string what = c.what;
        if (what == "Throw")
            t.p.Throw();
        else if (what == "Slip")
            t.p.Slip();
        else
            t.p.TakeTurn(what);
        EXPECT_EQ(t.label->text, c.label);
        EXPECT_EQ(t.animator->triggerHistory(), c.triggers);
        // Of these moves only the slide changes the state, and no frame is stepped before it is
        // read.
        EXPECT_EQ(t.p.playerState,
                  what == "Slip" ? Player::PlayerState::SLIDING : Player::PlayerState::RUNNING);
    }
}
