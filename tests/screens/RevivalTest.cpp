/*
 * Plays the revival screen frame by frame in a small built level and checks its countdown, its
 * button and its bar. RevivalWorld wires the wife's trigger handler and path cube to the revival
 * and failure panels; fall() drives her into obstacles until the handler opens the screen with
 * play frozen at time scale 0. Tests that need no fall switch the panel on directly. Outcomes are
 * read from the panels, the controller's gameOver flag, the time scale and the analytics events.
 * Frames are counted from the opening, and fall() has already spent one of them when it returns.
 */
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "husband/HusbandCatcher.h"
#include "level/FailPanel.h"
#include "level/GameManager.h"
#include "level/RevivalPanel.h"
#include "platform/media/FollowRig.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "runner/CineMachineShake.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "services/FireBaseEventGetter.h"
#include "support/PrefabRunners.h"
#include "track/Dead.h"
#include "track/DestinationPoint.h"
#include "track/Target.h"

using namespace rp;
using namespace game;
using Fail = PlayerTriggerHandler::FailType;

namespace {

// The wife as the level builds her, behind the revival screen, the failure screen and
// the analytics sender. She is aligned to a junction waypoint whose left branch is a
// dead end, so a revival after a building sends her into the right branch. Her path
// follower is switched off: only its revival step is exercised. She may take one hurdle
// hit before the next is fatal. The husband waits out of play far ahead, beyond her
// catch wherever the revival sends her.
struct RevivalWorld : ScreenWorld {
    GameManager& gameManager = world.create("GameManager").add<GameManager>();
    testsupport::PrefabRunners runners{world, gameManager};
    content::Wife& her = runners.her;
    NavAgent& agent = *her.agent;
    PlayerTriggerHandler& handler = *her.damage;
    PlayerCube& cube = *her.path;
    SceneObject& junction = world.create("Junction");
    SceneObject& rightBranch = world.create("RightBranch");
    SceneObject& deadEnd = world.create("DeadEnd");
    SceneObject& revivalObject = world.create("RevivalPanel");
    RevivalPanel& panel = revivalObject.add<RevivalPanel>();
    Button& reviveButton = world.create("Revive", &revivalObject).add<Button>();
    SceneObject& failObject = world.create("FailPanel");
    // Numbers the obstacles so that repeated hits with the same tag get different object names.
    int obstacles = 0;

    RevivalWorld() {
        revivalObject.setActive(false);
        failObject.setActive(false);

        auto& rig = world.create("Rig");
        rig.add<FollowRig>();
        rig.add<CineMachineShake>();
        auto& fireBase = world.create("Events").add<FireBaseEventGetter>();
        gameManager.dataContainer = data;
        her.controls->gameController = controller;
        her.catcher->fireBase = &fireBase;
        runners.him.root->transform.setPosition({0, 0, 100});
        her.root->setActive(true);
        cube.setEnabled(false);

        handler.fireBase = &fireBase;
        // One hit to spare: the first hurdle takes _numOfHits from 1 to 0 and the next one is
        // fatal, which is the sequence fall() relies on.
        handler.numberOfHitsToFall = 1;
        handler.revivalPanel = &revivalObject;

        rightBranch.transform.setPosition({5, 0, 40});
        rightBranch.add<Target>();
        rightBranch.add<DestinationPoint>();
        // Unlike the right branch, this one carries Dead and no DestinationPoint; that is what
        // marks it as the way a revival must not take.
        deadEnd.add<Target>();
        deadEnd.add<Dead>();
        auto& fork = junction.add<Target>();
        fork.rightTarget = &rightBranch;
        fork.leftTarget = &deadEnd;
        cube.alignTarget = &junction.add<DestinationPoint>();
        cube.navMeshAgent = &agent;
        cube.canTurn = true;

        failObject.add<CanvasGroup>();
        auto& fail = failObject.add<FailPanel>();
        fail.dataContainer = data;
        fail.gameController = controller;
        fail.score = &world.create("Score", &failObject).add<TextLabel>();

        panel.revivalBar = &world.create("Bar", &revivalObject).add<Image>();
        panel.timeText = &world.create("Count", &revivalObject).add<TextLabel>();
        panel.timeForRevival = 3;
        panel.failPanel = &failObject;
        panel.playerTrigger = &handler;
        panel.playerCube = &cube;
        panel.adsManager = ads;
        panel.dataContainer = data;
        // The click is bound to the panel's method by name, so renaming Revival means changing
        // this string too.
        reviveButton.onClick.push_back({&panel, "Revival"});
        // One frame with everything wired, before a test body touches the world.
        world.step(kFrame);
    }

    // A solid tagged collider put onto the wife for one frame, then taken away.
    void runInto(const std::string& tag) {
        auto& o = world.create(tag + std::to_string(++obstacles));
        o.tag = tag;
        o.add<BoxCollider>();
        // The first step makes the contact; the second, after the move, ends it, so that one
        // obstacle counts as one hit. The fatal contact opens the screen in the first step, which
        // leaves the second as the one frame already spent.
        world.step(kFrame);
        o.transform.setPosition({0, 0, 100});
        world.step(kFrame);
    }
    // The last hit spent, then the fatal one; returns one frame after the screen opened.
    void fall(Fail cause) {
        // A failed ASSERT leaves only this helper, not the calling test, so later failures in the
        // same test may merely follow from this one.
        runInto("Hurdle");
        ASSERT_EQ(handler._numOfHits, 0);
        // Any cause but Building ends in a hurdle, so passing Distance would fail the failType
        // check below; a test that wants it overwrites failType afterwards.
        runInto(cause == Fail::Building ? "Building" : "Hurdle");
        ASSERT_TRUE(revivalObject.activeSelf());
        ASSERT_EQ(handler.failType, cause);
    }
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (auto& e : world.system<AnalyticsSdk>().events()) names.push_back(e.event);
        return names;
    }
};

struct RevivalFixture : ::testing::Test, RevivalWorld {};

}  // namespace

// With a setting of 3 the numbers 3, 2, 1 and 0 each stand for 60 frames, so the level fails at
// frame 240: four seconds, not three, because the zero has its own second. The time scale is 0
// throughout, so a count on scaled time would never move.
TEST_F(RevivalFixture, TheCountGoesDownInRealSecondsAndTheLevelFailsAfterFour) {
    fall(Fail::Hurdle);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    std::vector<std::pair<int, std::string>> shown = {{0, panel.timeText->text}};
    int frame = 1;  // frames since the screen opened
    // The limit of 400 ends the loop if the failure screen never opens; the check for 240 then
    // reports it.
    while (!failObject.activeSelf() && frame < 400) {
        world.step(kFrame);
        ++frame;
        if (panel.timeText->text != shown.back().second) shown.push_back({frame, panel.timeText->text});
        // The frame that opens the failure screen is left out because the time scale is back at 1
        // by then.
        if (!failObject.activeSelf()) {
            EXPECT_EQ(world.time().timeScale, 0.0f) << "frame " << frame;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{0, "3"}, {60, "2"}, {120, "1"}, {180, "0"}}));
    EXPECT_EQ(frame, 240);
    EXPECT_FALSE(revivalObject.activeSelf());
    EXPECT_TRUE(controller->gameOver);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(events(), std::vector<std::string>{"Fail"});
}

TEST_F(RevivalFixture, OnlyTheFirstNumberComesFromTheScreensSetting) {
    // 4.6 tells rounding from truncation: 4.6 + 0.5 = 5.1 gives "5", where cutting off would give
    // "4". With 10 the screen shows "10" and then jumps to "2".
    for (float setting : {3.0f, 4.6f, 10.0f}) {
        SCOPED_TRACE(setting);
        panel.timeForRevival = setting;
        revivalObject.setActive(true);
        std::string first = panel.timeText->text;
        // The second number is due at frame 60; 61 leaves one frame to spare.
        world.run(61, kFrame);
        EXPECT_EQ(first, std::to_string(static_cast<int>(setting + 0.5f)));
        EXPECT_EQ(panel.timeText->text, "2");
        // Closing the screen makes the next setActive(true) a real activation, which starts the
        // count afresh.
        revivalObject.setActive(false);
    }
}

// Each case builds its own RevivalWorld, since a fall, a loaded ad and a failed level would all
// carry over into the next.
TEST(Revival, TheButtonRevivesOnlyWithALoadedRewardedAd) {
    struct Case {
        const char* name;
        Fail cause;
        bool adBeforehand;           // a rewarded ad loaded before the fall
        float fillRate;              // of the loads the screen itself asks for
        // Must be in ascending order: the frame counter only moves forward, so an earlier time
        // would click at once.
        std::vector<float> presses;  // real seconds after opening
        bool revived;
    };
    // In the second-press case, the press at 0.5 s (frame 30) finds no ad and asks for one. The
    // load takes 0.1 s, so the press at 1.5 s (frame 90) finds it ready and revives.
    const std::vector<Case> cases = {
        {"building, ad ready", Fail::Building, true, 1.0f, {1.0f}, true},
        {"hurdle, ad ready", Fail::Hurdle, true, 1.0f, {1.0f}, true},
        {"no ad to be had", Fail::Building, false, 0.0f, {1.0f, 2.0f}, false},
        {"second press once the asked-for ad is in", Fail::Hurdle, false, 1.0f, {0.5f, 1.5f}, true},
        {"distance is no cause to revive", Fail::Distance, true, 1.0f, {1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RevivalWorld f;
        if (c.adBeforehand) f.loadRewardedAd();
        // Set after the advance load, so the rate governs just the loads requested later; starting
        // from the current settings keeps the short latency and ad length.
        AdSettings s = f.sdk.settings();
        s.fillRate = c.fillRate;
        f.sdk.setSettings(s);
        auto destinationBefore = f.agent.destination();

        f.fall(c.cause == Fail::Building ? Fail::Building : Fail::Hurdle);
        if (c.cause == Fail::Distance) f.handler.failType = Fail::Distance;
        int frame = 1;
        for (float at : c.presses) {
            for (; frame < static_cast<int>(at * 60 + 0.5f); ++frame) f.world.step(ScreenWorld::kFrame);
            // Taken before the click, because the click itself may replace the ad object or put
            // the loaded one on screen.
            auto asked = f.ads->rewardedAd;
            bool adWasLoaded = f.ads->IsRewardedAdLoaded();
            f.reviveButton.Click();
            if (!adWasLoaded && c.cause != Fail::Distance) {
                EXPECT_NE(f.ads->rewardedAd, asked) << "a press without an ad asks for one";
            } else if (c.cause == Fail::Distance) {
                // With this cause the press does nothing at all: the loaded ad is neither shown
                // nor replaced.
                EXPECT_EQ(f.ads->rewardedAd, asked);
            }
        }
        // No frame has run since the last click, so closing the screen, restoring the time scale
        // and refilling the hits must happen within the click.
        EXPECT_EQ(f.revivalObject.activeSelf(), !c.revived);
        if (c.revived) {
            EXPECT_EQ(f.world.time().timeScale, 1.0f);
            EXPECT_EQ(f.handler._numOfHits, f.handler.numberOfHitsToFall);
            f.world.step(ScreenWorld::kFrame);
            EXPECT_TRUE(f.rewardedAdOnScreen());
        } else {
            EXPECT_EQ(f.world.time().timeScale, 0.0f) << "still frozen while the screen waits";
        }
        if (c.revived && c.cause == Fail::Building) {
            EXPECT_EQ(f.cube.currentTarget, &f.rightBranch) << "not into the dead end";
            EXPECT_EQ(f.agent.destination(), f.rightBranch.transform.position());
            EXPECT_FALSE(f.cube.canTurn);
            // The half second of waiting plus a margin. These 36 frames are not added to frame, so
            // the final run merely lasts longer.
            f.seconds(0.6f);
            EXPECT_TRUE(f.cube.positionSet) << "alignment is back half a second later";
        } else {
            // A hurdle revival leaves her where she was heading; just the building case picks a
            // new destination.
            EXPECT_EQ(f.agent.destination(), destinationBefore);
        }

        // Run on past the four seconds, and past the end of any ad.
        for (; frame < 300; ++frame) f.world.step(ScreenWorld::kFrame);
        // Frame 300 lies beyond the failure at 240, so a revival that left the countdown running
        // would show up here as a failed level.
        EXPECT_EQ(f.failObject.activeSelf(), !c.revived);
        EXPECT_EQ(f.controller->gameOver, !c.revived);
        EXPECT_EQ(f.events(), c.revived ? std::vector<std::string>{} : std::vector<std::string>{"Fail"});
        EXPECT_EQ(f.world.time().timeScale, 1.0f);
        EXPECT_FALSE(f.revivalObject.activeSelf());
    }
}

// The value runs linearly from start to end and the fill follows it, capped at 1. With the
// constructed settings it gains 10 / 3 per second: 0.5 after 0.15 s, and 1 after 0.3 s, when the
// bar is already full although the value goes on to 10.
TEST_F(RevivalFixture, TheBarRunsFromStartToEndValueOverItsRealDuration) {
    struct Case {
        const char* name;
        float duration, start, end;
        float at;  // real seconds after opening
        float value, fill;
    };
    const std::vector<Case> cases = {
        {"as constructed, midway to full", 3.0f, 0.0f, 10.0f, 0.15f, 0.5f, 0.5f},
        {"as constructed, full after 0.3 s", 3.0f, 0.0f, 10.0f, 0.3f, 1.0f, 1.0f},
        {"as constructed, past its run", 3.0f, 0.0f, 10.0f, 3.5f, 10.0f, 1.0f},
        {"one to zero, halfway", 2.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f},
        {"one to zero, ended", 2.0f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f},
    };
    // A panel outside any world, to read the constructed defaults that the first three cases
    // repeat.
    RevivalPanel fresh;
    EXPECT_EQ(fresh.lerpDuration, 3.0f);
    EXPECT_EQ(fresh.startValue, 0.0f);
    EXPECT_EQ(fresh.endValue, 10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.lerpDuration = c.duration;
        panel.startValue = c.start;
        panel.endValue = c.end;
        // Opened after the settings are in place, and anew for each case. Without a restart the
        // second case would stand at 9 + 18 = 27 frames and read 1.5 instead of 1.
        revivalObject.setActive(true);
        world.run(static_cast<int>(c.at * 60 + 0.5f), kFrame);
        // The tolerance grows with the value. Near 0.5 it is 0.02, less than the 0.056 one frame
        // adds at the constructed settings, so being a single frame out fails there.
        EXPECT_NEAR(panel.valueToLerp, c.value, 0.02f * std::max(1.0f, c.value));
        EXPECT_NEAR(panel.revivalBar->fillAmount(), c.fill, 0.02f);
        revivalObject.setActive(false);
    }
}
