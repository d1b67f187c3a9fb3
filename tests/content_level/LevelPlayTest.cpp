/*
 * Plays whole levels frame by frame with scripted input and judges them by what they leave behind:
 * positions, active screens, log lines and analytics events. Some tests give no input or a single
 * key press, while others let CleanRunner choose the input before each frame. Fixed seeds select
 * the runs, and the loops are bounded so that a level which never ends fails instead of hanging.
 * Log texts are matched literally, so rewording a message in the game changes these results.
 */
#include <algorithm>

#include "CleanRunner.h"
#include "husband/HusbandCatcher.h"
#include "level/GameController.h"
#include "level/RevivalPanel.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Button.h"
#include "runner/PlayerTriggerHandler.h"
#include "services/AdsManagerScriptable.h"
#include "support/LevelFixture.h"
#include "track/Dead.h"
#include "track/Target.h"

namespace {

using levelscene::CleanRunner;
using testsupport::LevelWorld;

// Searching backwards from position 0 can match only at the very start of a line, which makes
// rfind a prefix test. The count covers the world's log so far, including the intro.
int linesStartingWith(rp::World& w, const std::string& prefix) {
    const auto& lines = w.log().lines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Names keep the order in which the events were recorded, so comparing the whole list also catches
// a repeated or extra event.
std::vector<std::string> analytics(rp::World& w) {
    std::vector<std::string> names;
    for (auto& e : w.system<rp::AnalyticsSdk>().events()) names.push_back(e.event);
    return names;
}

TEST(LevelPlay, AMinuteWithNoInputRunsTheTrackOnAheadOfTheHusband) {
    LevelWorld lw(5);
    lw.build();
    const glm::vec3 wifeStart = lw.level.wife.root->transform.position();
    lw.seconds(8.0f);  // the intro
    ASSERT_TRUE(lw.level.husband.root->activeInHierarchy()) << "the fader brought the runners in";
    EXPECT_TRUE(lw.level.overlay.canvas->activeInHierarchy());
    EXPECT_FALSE(lw.level.video.canvas->activeInHierarchy());
    // His start is taken after the intro, once he is known to be in play, whereas hers was taken
    // straight after the build.
    const glm::vec3 husbandStart = lw.level.husband.root->transform.position();
    lw.seconds(60.0f);

    // These are straight-line distances, which turns in the track shorten, so he has run at least
    // this far and usually further.
    EXPECT_GT(glm::distance(lw.level.husband.root->transform.position(), husbandStart), 400.0f);
    EXPECT_GT(glm::distance(lw.level.wife.root->transform.position(), wifeStart), 80.0f);
    EXPECT_GE(linesStartingWith(lw.world, "Generate from here "), 4) << "level patches placed ahead of him";
    EXPECT_GE(linesStartingWith(lw.world, "Functions called correctly "), 4) << "scenery brought out";
    EXPECT_GE(linesStartingWith(lw.world, "Patch to disable "), 1) << "and put away behind her";
    EXPECT_EQ(linesStartingWith(lw.world, "No patch left to place"), 0);
    EXPECT_EQ(lw.errors(), std::vector<std::string>{});
}

TEST(LevelPlay, AnIdleWifeLosesByDistanceOrWhenHerHitsRunOut) {
    struct Case {
        uint64_t seed;
        bool byHits;  // else by distance
    };
    // The seed settles which way she loses: 1 and 2 by distance, 3 and 4 by hits. A change to how
    // a level uses its random numbers may call for other seeds here.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(c.seed);
        LevelWorld lw(c.seed);
        lw.build();
        // Runs in one-second steps for at most 180 seconds, so the level may play on for part of a
        // second after the game is over before the checks.
        for (int s = 0; s < 180 && !lw.level.controller->gameOver; ++s) lw.seconds(1.0f);
        EXPECT_EQ(lw.world.log().contains("from distance"), !c.byHits);
        EXPECT_EQ(lw.world.log().count("Add fall funtion here"), c.byHits ? 1 : 0);
        // Lost to the hits, the revival screen's failure screen has ended the level
        // before its running out reaches the level controller.
        EXPECT_EQ(lw.world.log().count("Game OVer"), c.byHits ? 0 : 1);
        EXPECT_TRUE(lw.level.fail.object->activeInHierarchy());
        const std::vector<std::string> byHits{"Fail"}, byDistance{"GameOver"};
        // The lists must match exactly, so a run that reported both endings would fail.
        EXPECT_EQ(analytics(lw.world), c.byHits ? byHits : byDistance);
        EXPECT_EQ(lw.errors(), std::vector<std::string>{});
    }
}

TEST(LevelPlay, ACleanRunCatchesHimInAboutAMinuteAndEndsOnTheCompletionScreen) {
    const float introSeconds = 7.5f;
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        LevelWorld lw(seed);
        lw.build();
        CleanRunner player{lw};
        int frames = 0;
        // The limit is 9000 frames, or 150 seconds at 60 frames a second. Input is given before
        // the frame that is to read it.
        for (; frames < 60 * 150 && !lw.level.wife.catcher->caught() && !lw.level.controller->gameOver;
             ++frames) {
            player.step();
            lw.frames(1);
        }
        ASSERT_TRUE(lw.level.wife.catcher->caught());
        // The frame count includes the intro, which is taken off here. A catch at frame 4050 is
        // 67.5 seconds in, so 60 seconds of play; the bounds below allow frames 3150 to 5850.
        const float play = float(frames) / 60.0f - introSeconds;
        EXPECT_GE(play, 45.0f);
        EXPECT_LE(play, 90.0f);
        EXPECT_EQ(lw.world.log().count("One Time"), 0) << "not one hurdle hit";
        // Both runners are out of play at once, so she cannot run on and lose by distance.
        EXPECT_FALSE(lw.level.wife.root->activeInHierarchy());
        // The wait gives the completion screen time to appear, and also time for a late failure or
        // a second event to show up in the checks below.
        lw.seconds(8.0f);
        EXPECT_TRUE(lw.level.complete.object->activeInHierarchy());
        EXPECT_FALSE(lw.level.fail.object->activeInHierarchy());
        EXPECT_EQ(analytics(lw.world), std::vector<std::string>{"CatchEvent"});
        EXPECT_EQ(lw.errors(), std::vector<std::string>{});
    }
}

TEST(LevelPlay, AWrongTurnEndsAtABuildingAndARevivalSendsHerOnHisWay) {
    LevelWorld lw(1);
    lw.build();
    CleanRunner player{lw};
    game::PlayerCube& cube = *lw.level.wife.path;
    for (int f = 0; f < 60 * 150 && !lw.level.revival.object->activeInHierarchy(); ++f) {
        // She swipes towards a side only when a turn is possible, no input is under way and that
        // side's target is a dead end. In any other frame CleanRunner plays on, so she reaches the
        // building without losing to hurdles first.
        if (cube.canTurn && lw.input->idle() && cube.leftTarget && cube.leftTarget->get<game::Dead>())
            player.swipe({-1, 0});
        else if (cube.canTurn && lw.input->idle() && cube.rightTarget && cube.rightTarget->get<game::Dead>())
            player.swipe({1, 0});
        else
            player.step();
        lw.frames(1);
    }
    ASSERT_TRUE(lw.level.revival.object->activeInHierarchy());
    EXPECT_EQ(lw.level.wife.damage->failType, game::PlayerTriggerHandler::FailType::Building);
    EXPECT_EQ(lw.world.time().timeScale, 0.0f);
    ASSERT_TRUE(lw.level.revival.panel->adsManager->IsRewardedAdLoaded());
    // Held before the click, so the check after it still refers to the dead end she ran into,
    // whatever the revival does to the cube's targets.
    rp::Ref<rp::SceneObject> deadEnd = cube.alignTarget->object();
    ASSERT_TRUE(deadEnd->get<game::Dead>());

    lw.level.revival.revive->Click();
    // No frame runs between the click and these checks, so the revival must close the screen,
    // restart time and set the new target within the click itself.
    EXPECT_FALSE(lw.level.revival.object->activeInHierarchy());
    EXPECT_EQ(lw.world.time().timeScale, 1.0f);
    ASSERT_TRUE(cube.currentTarget);
    EXPECT_EQ(cube.currentTarget.get(), deadEnd->get<game::Target>()->TargetOnRevive().get());
    // She runs on after him, with her hits back.
    int caughtOrLost = 0;
    // The loop stops on either outcome, and only the check after it tells a catch from a loss.
    for (int f = 0; f < 60 * 150 && !caughtOrLost; ++f) {
        player.step();
        lw.frames(1);
        caughtOrLost = lw.level.wife.catcher->caught() || lw.level.controller->gameOver;
    }
    EXPECT_TRUE(lw.level.wife.catcher->caught());
    EXPECT_EQ(lw.errors(), std::vector<std::string>{});
}

TEST(LevelPlay, SheRunsThroughTheFreeTryPropAndAThrowHitsHim) {
    LevelWorld lw(2);
    lw.build();
    lw.seconds(10.0f);  // the intro, then the first metres over the slot's prop spot
    ASSERT_TRUE(lw.level.overlay.throwButton->object().activeInHierarchy()) << "she holds the free-try prop";
    lw.input->press(rp::Key::Space);
    lw.seconds(1.5f);
    EXPECT_EQ(lw.world.log().count("Hit called"), 1);
    EXPECT_EQ(lw.world.log().count("Hit called empty"), 0);
    // The whole trigger history is searched, so the check does not depend on his reaction still
    // playing 1.5 seconds after the throw.
    const auto& fired = lw.level.husband.animator->triggerHistory();
    EXPECT_NE(std::find(fired.begin(), fired.end(), "HusbandHit"), fired.end());
    EXPECT_FALSE(lw.level.overlay.throwButton->object().activeInHierarchy());
    EXPECT_EQ(lw.errors(), std::vector<std::string>{});
}

}  // namespace
