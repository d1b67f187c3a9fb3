/*
 * Moves tagged obstacles onto the wife and checks what each contact costs her: a hit, some speed,
 * a camera shake or the run itself. Hurdles use up her spare hits before the revival screen opens,
 * while a building opens it at once. The later tests put the real revival and failure screens
 * behind her handler and follow a fall through the countdown to the end of the level. An obstacle
 * takes effect on entry, so it has to be moved away before it can count again.
 */
#include <string>
#include <vector>

#include "level/FailPanel.h"
#include "level/RevivalPanel.h"
#include "platform/anim/Animator.h"
#include "platform/media/FollowRig.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "runner/CineMachineShake.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "support/LevelFixture.h"

using namespace game;
using Fail = PlayerTriggerHandler::FailType;

namespace {

// The wife as the level builds her, at the origin, with her revival screen and the
// camera shake of the level. Her path follower is disabled, so the agent's speed shows
// each slowdown as it was made.
struct Damage : testsupport::WifeLevel {
    rp::NavAgent& agent = *her.agent;
    rp::SceneObject& body = *her.body;
    rp::Animator& animator = *her.animator;
    PlayerTriggerHandler& handler = *her.damage;
    rp::SceneObject& revival = world.create("Revival");
    rp::SceneObject& rigObject = world.create("Rig");
    rp::FollowRig& rig = rigObject.add<rp::FollowRig>();
    int hurdles = 0;

    Damage() {
        // An enabled path follower could change the agent's speed itself, and the exact speed
        // checks would then no longer measure the slowdowns alone.
        cube.setEnabled(false);
        revival.setActive(false);
        rigObject.add<CineMachineShake>();
        agent.speed = 8;
        handler.numberOfHitsToFall = 2;
        handler.speedReduction = 1.5f;
        handler.shakeIntensity = 2.0f;
        handler.shakeTime = 0.5f;
        handler.revivalPanel = &revival;
        // Set by hand so that a test can see whether a collision clears it.
        cube.positionSet = true;
    }

    // A solid collider with a tag, far from the wife until it is moved onto her.
    rp::SceneObject& obstacle(const std::string& tag) {
        auto& o = world.create(tag + std::to_string(++hurdles));
        o.tag = tag;
        o.add<rp::BoxCollider>();
        // The obstacle is moved away before any frame has run, so it never touches her at the
        // origin where it was created.
        o.transform.setPosition({0, 0, 100});
        return o;
    }
    void onto(rp::SceneObject& o) {
        o.transform.setPosition({0, 0, 0});
        frames();
    }
    void away(rp::SceneObject& o) {
        o.transform.setPosition({0, 0, 100});
        frames();
    }
    // Counts the HitLeft triggers over the whole test, so it suits a test that expects none at
    // all.
    int hitsTaken() const {
        int n = 0;
        for (auto& t : animator.triggerHistory()) n += t == "HitLeft";
        return n;
    }
};

}  // namespace

TEST_F(Damage, TheHitAfterTheLastSpareOneOpensTheRevivalScreen) {
    for (int spare : {0, 1, 3}) {
        SCOPED_TRACE("hits to fall " + std::to_string(spare));
        handler.numberOfHitsToFall = spare;
        // Switching her body off and on starts the hit count again from numberOfHitsToFall.
        // Without it the second round would begin with the 0 that the first one left behind.
        body.setActive(false);
        body.setActive(true);
        revival.setActive(false);
        world.log().clear();
        size_t firedBefore = animator.triggerHistory().size();
        agent.speed = 8;
        for (int hit = 1; hit <= spare + 1; ++hit) {
            // Cleared before every hit, so the value seen afterwards has to come from this hurdle
            // and not from an earlier shake.
            rig.amplitudeGain = 0;
            auto& hurdle = obstacle("Hurdle");
            onto(hurdle);
            EXPECT_EQ(rig.amplitudeGain, 2.0f) << "every hurdle hit shakes, the fatal one too";
            EXPECT_EQ(revival.activeSelf(), hit == spare + 1) << "hit " << hit;
            EXPECT_EQ(world.log().contains("Name res " + hurdle.name), hit <= spare);
            // Leaving the hurdle re-arms the slowdown, which is why each spare hit in this test
            // slows her once.
            away(hurdle);
        }
        EXPECT_EQ(animator.triggerHistory().size() - firedBefore, static_cast<size_t>(spare));
        EXPECT_EQ(handler._numOfHits, 0);
        EXPECT_EQ(handler.failType, Fail::Hurdle);
        EXPECT_EQ(world.log().count("Add fall funtion here"), 1);
        EXPECT_EQ(world.log().count("One Time"), spare) << "the fatal hit does not slow her";
        // With three spare hits the speed drops from 8 to 3.5, and the fourth, fatal hit takes
        // nothing more off.
        EXPECT_FLOAT_EQ(agent.speed, 8 - 1.5f * spare);
        // With no spare hits there is no slowdown, so there is no reduced speed to compare.
        if (spare) {
            EXPECT_EQ(cube.reducedSpeed, agent.speed);
        }
    }
}

TEST_F(Damage, ASlowdownOncePerReArm) {
    struct Case {
        const char* name;
        bool ai;
        int framesBetween;  // frames between the two entries
        bool leaveFirst;
        int slowdowns;
    };
    // Frames last a sixtieth of a second, so 1.5 seconds are 90 frames. The waits of 95 and 80
    // fall on either side of that, with enough margin that a frame more or less does not matter.
    const std::vector<Case> cases = {
        {"two hurdles at once", false, 1, false, 1},
        {"leaving the first re-arms", false, 1, true, 2},
        {"1.5 seconds re-arm", false, 95, false, 2},
        {"not quite 1.5 seconds", false, 80, false, 1},
        {"with ai, leaving does not re-arm", true, 1, true, 1},
        {"with ai, neither does time", true, 95, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler.ai = c.ai;
        handler.numberOfHitsToFall = 5;
        // Armed by hand for each case, since with ai set neither leaving nor waiting does it, and
        // the next case would start without a slowdown to give.
        handler.damage = true;
        body.setActive(false);
        body.setActive(true);
        world.log().clear();
        agent.speed = 8;
        auto& first = obstacle("Hurdle");
        auto& second = obstacle("Hurdle");
        onto(first);
        // Moving the first hurdle onto her has already used one frame, so a gap of 1 adds none
        // here.
        frames(c.framesBetween - 1);
        if (c.leaveFirst) away(first);
        // Slightly off her centre but still touching her, so this is a second entry even while the
        // first hurdle stays in place.
        second.transform.setPosition({0, 0, 0.2f});
        frames();
        // Five spare hits less two entries leave 3, whether or not the second one slowed her.
        EXPECT_EQ(handler._numOfHits, 3) << "every hurdle entered costs a hit";
        EXPECT_EQ(world.log().count("One Time"), c.slowdowns);
        EXPECT_FLOAT_EQ(agent.speed, 8 - 1.5f * c.slowdowns);
        EXPECT_EQ(cube.reducedSpeed, agent.speed);
        away(first);
        away(second);
        // More than 1.5 seconds, so a re-arm still pending from this case cannot fall into the
        // next one.
        frames(100);
    }
}

TEST_F(Damage, ABuildingIsAlwaysFatal) {
    frames();
    ASSERT_EQ(handler._numOfHits, 2);
    auto& building = obstacle("Building");
    onto(building);
    EXPECT_TRUE(revival.activeSelf());
    EXPECT_EQ(handler.failType, Fail::Building);
    EXPECT_FALSE(cube.positionSet) << "the centre-line alignment stops until a revival";
    EXPECT_EQ(handler._numOfHits, 2);
    EXPECT_EQ(agent.speed, 8.0f);
    EXPECT_EQ(rig.amplitudeGain, 2.0f);
    EXPECT_EQ(hitsTaken(), 0);
    EXPECT_TRUE(world.log().contains("Add fall funtion here"));
}

TEST_F(Damage, OtherTagsAreIgnored) {
    frames();
    // The lower-case "hurdle" shows that tags are compared with case. Obstacles stay on her as the
    // next ones arrive, and none of them may have an effect.
    for (const char* tag : {"Coin", "Untagged", "AI", "hurdle"}) onto(obstacle(tag));
    EXPECT_FALSE(revival.activeSelf());
    EXPECT_EQ(handler._numOfHits, 2);
    EXPECT_EQ(agent.speed, 8.0f);
    EXPECT_EQ(rig.amplitudeGain, 0.0f);
}

TEST_F(Damage, NothingHurtsHerOnceTheLevelHasEnded) {
    // With no spare hits a single hurdle would open the revival screen, so a screen that stays
    // closed can only be due to the ended level.
    handler.numberOfHitsToFall = 0;
    frames();
    level.gameOver = true;
    onto(obstacle("Hurdle"));
    onto(obstacle("Building"));
    EXPECT_FALSE(revival.activeSelf());
    EXPECT_TRUE(cube.positionSet);
}

namespace {

// The real revival and failure screens behind the wife's handler.
struct FailureChain : Damage {
    // The base constructor has already switched the revival object off, so its panel is wired
    // while inactive and first opens when she falls.
    rp::SceneObject& failObject = world.create("FailPanel");
    FailPanel& failPanel = failObject.add<FailPanel>();
    RevivalPanel& revivalPanel = revival.add<RevivalPanel>();

    FailureChain() {
        failObject.add<rp::CanvasGroup>();
        failObject.setActive(false);
        failPanel.dataContainer = &data;
        failPanel.gameController = &level;
        failPanel.score = &world.create("Score", &failObject).add<rp::TextLabel>();
        revivalPanel.revivalBar = &world.create("Bar", &revival).add<rp::Image>();
        revivalPanel.timeText = &world.create("Count", &revival).add<rp::TextLabel>();
        revivalPanel.failPanel = &failObject;
        revivalPanel.playerTrigger = &handler;
        revivalPanel.playerCube = &cube;
        handler.numberOfHitsToFall = 0;
    }
};

}  // namespace

TEST_F(FailureChain, AnUnrevivedFallEndsTheLevelOnceWithFail) {
    frames();
    onto(obstacle("Hurdle"));
    ASSERT_TRUE(revival.activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    int waited = 0;
    // Game time stands still here, so the wait is counted in frames, and 400 is a limit that keeps
    // a countdown that never ends from hanging the test.
    while (!failObject.activeSelf() && waited < 400) {
        EXPECT_TRUE(events().empty());
        frames();
        ++waited;
    }
    // Four seconds of 60 frames make 240, with three frames allowed either way for where the
    // countdown starts and ends.
    EXPECT_NEAR(waited, 4 * 60, 3) << "four real seconds to revive, with play frozen";
    EXPECT_FALSE(revival.activeSelf());
    EXPECT_TRUE(level.gameOver);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(events(), std::vector<std::string>{"Fail"}) << "the failure screen ended the level first";
    EXPECT_TRUE(world.log().contains("From Fail"));
    EXPECT_FALSE(world.log().contains("Game OVer"));
    EXPECT_FALSE(distanceFail.activeSelf());
}

TEST_F(FailureChain, FailingWhileTheLevelRunsEndsItThroughGameOver) {
    frames();
    handler.FailGame();
    EXPECT_EQ(events(), (std::vector<std::string>{"Fail", "GameOver"}));
    EXPECT_TRUE(distanceFail.activeSelf());
    EXPECT_TRUE(level.gameOver);
    // The level is already over, so this second failure adds a "Fail" event but no second
    // "GameOver".
    handler.GameFail();
    EXPECT_EQ(events(), (std::vector<std::string>{"Fail", "GameOver", "Fail"}))
        << "one failure screen, though";
}
