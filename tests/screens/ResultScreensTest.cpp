/*
 * Opens the completion, failure and pause screens in a simulated game and checks what they do to
 * the level, the player's record, the wallet and the saved data. A test builds a switched-off
 * panel wired to the fixture's controller, data and ads, sets the values the screen will read, and
 * then switches it on, which is what starts its work. Waiting is done in stepped seconds, since
 * events, fades and ad loads take time. The record in memory and its stored copy are checked
 * separately, because a change to one says nothing about the other.
 */
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "level/CompletePanel.h"
#include "level/FailPanel.h"
#include "level/GameManager.h"
#include "level/PausePanel.h"
#include "platform/ui/CanvasGroup.h"

using namespace rp;
using namespace game;

namespace {

// Stands for whatever a screen's event list is bound to in the scene.
struct EventProbe : Behaviour {
    int fired = 0;
    // Event lists reach the method through this string, so it must match the name passed to
    // eventOnEnable.add.
    EventProbe() { expose("Fire", &EventProbe::Fire); }
    void Fire() { ++fired; }
};

struct ResultWorld : ScreenWorld {
    EventProbe& probe = world.create("Probe").add<EventProbe>();
    GameManager& gameManager = world.create("GameManager").add<GameManager>();

    // A switched-off screen object, faded out, with a label of its own.
    SceneObject& screenObject(const std::string& name, TextLabel*& label) {
        auto& o = world.create(name);
        // The object goes inactive before any component is added, so a panel's opening work waits
        // until its fields are set and a test switches it on.
        o.setActive(false);
        o.add<CanvasGroup>().alpha = 0.0f;
        // The time label is created first and so becomes child 0, where timeLabelOf looks for it.
        // A child added ahead of it would break that lookup.
        label = &world.create(name + " time", &o).add<TextLabel>();
        return o;
    }
    CompletePanel& completePanel() {
        TextLabel* time = nullptr;
        auto& o = screenObject("CompletePanel", time);
        auto& p = o.add<CompletePanel>();
        p.dataContainer = data;
        p.adsManager = ads;
        p.gameController = controller;
        p.timetoComplete = time;
        p.coins = &world.create("coins", &o).add<TextLabel>();
        p.gameManager = &gameManager;
        p.videoBtn = &world.create("videoBtn", &o);
        p.timeBeforeEvents = 1.0f;
        p.eventOnEnable.add(&probe, "Fire");
        return p;
    }
    FailPanel& failPanel() {
        TextLabel* time = nullptr;
        auto& o = screenObject("FailPanel", time);
        auto& p = o.add<FailPanel>();
        p.dataContainer = data;
        p.gameController = controller;
        p.score = time;
        p.timeBeforeEvents = 1.0f;
        p.eventOnEnable.add(&probe, "Fire");
        return p;
    }
    TextLabel& timeLabelOf(SceneObject& screen) { return *screen.child(0)->get<TextLabel>(); }
};

struct ResultFixture : ::testing::Test, ResultWorld {};

}  // namespace

TEST(ResultScreens, EndOfLevelScreensEndTheLevelTakeBackOneLevelPropsAndSave) {
    struct Case {
        const char* name;
        std::function<SceneObject&(ResultWorld&)> build;
    };
    const std::vector<Case> cases = {
        {"completion", [](ResultWorld& f) -> SceneObject& { return f.completePanel().object(); }},
        {"failure", [](ResultWorld& f) -> SceneObject& { return f.failPanel().object(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the unlocks and saves of one screen from reaching the
        // next.
        ResultWorld f;
        SceneObject& screen = c.build(f);
        GameData& r = f.record();
        r.UnlockForOneRun(Prop::BOTTLE);      // a daily reward for the coming level
        r.UnlockForOneRun(Prop::LOAFROLLER);  // granted for a level, then bought
        r.UnlockForGood(Prop::LOAFROLLER);
        r.UnlockForOneRun(Prop::BROOM);  // granted again although owned for good
        f.world.step(ScreenWorld::kFrame);
        // Nothing is stored yet, so the save found after opening must come from the screen.
        ASSERT_FALSE(f.saved());

        f.world.time().timeScale = 0.0f;  // the failure screen may open while play is frozen
        screen.setActive(true);
        EXPECT_TRUE(f.controller->gameOver);
        EXPECT_EQ(f.timeLabelOf(screen).text, "01:15:50");
        EXPECT_FALSE(r.unlockProps[Prop::BOTTLE].unlock);
        EXPECT_TRUE(r.unlockProps[Prop::LOAFROLLER].unlock) << "a bought prop is kept";
        EXPECT_TRUE(r.unlockProps[Prop::BROOM].unlock) << "an owned prop is kept";
        auto stored = f.saved();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->unlockProps, r.unlockProps);

        // With a delay of 1 second, the events must be silent at 0.9 and fired at 1.1, although
        // timeScale is 0.
        f.seconds(0.9f);
        EXPECT_EQ(f.probe.fired, 0);
        f.seconds(0.2f);
        EXPECT_EQ(f.probe.fired, 1) << "real seconds run while play is frozen";
        f.world.time().timeScale = 1.0f;
        f.seconds(3.1f);
        EXPECT_FLOAT_EQ(screen.get<CanvasGroup>()->alpha, 1.0f);
        EXPECT_EQ(f.probe.fired, 1);

        // The mark outlives the level: an unlock that does not clear it is taken back at
        // the next level's end too; only a lasting unlock keeps the prop.
        EXPECT_TRUE(stored->unlockProps[Prop::BOTTLE].freeForOneRun);
        // The order matters: the lasting unlock comes second, because it clears the mark that the
        // first round needs. Switching the screen off and on again runs its opening work once
        // more.
        for (bool forGood : {false, true}) {
            screen.setActive(false);
            if (forGood)
                r.UnlockForGood(Prop::BOTTLE);
            else
                r.unlockProps[Prop::BOTTLE].unlock = true;
            screen.setActive(true);
            EXPECT_EQ(r.unlockProps[Prop::BOTTLE].unlock, forGood) << "for good " << forGood;
            EXPECT_EQ(f.saved()->unlockProps[Prop::BOTTLE].unlock, forGood) << "for good " << forGood;
        }
    }
}

TEST(ResultScreens, DoubleRewardPaysTheLevelsCoinsOnceMorePerShowing) {
    struct Case {
        const char* name;
        int collected;
        bool adLoaded;
        std::vector<std::string> shown;  // the coin label after opening, then after each press
        int wallet;                      // after two presses
        bool buttonShown;
    };
    // The wallet starts at 100. With 7 coins the first press shows 14 and adds 14, giving 114; the
    // second press adds nothing and the button is gone. Without an ad neither press pays, and the
    // button stays for another try.
    const std::vector<Case> cases = {
        {"no coins", 0, true, {"0", "0", "0"}, 100, false},
        {"seven coins", 7, true, {"7", "14", "14"}, 114, false},
        {"no ad loaded", 7, false, {"7", "7", "7"}, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultWorld f;
        CompletePanel& panel = f.completePanel();
        f.gameManager.collectedCoins = c.collected;
        f.sdk.setSettings([&] {
            AdSettings s = f.sdk.settings();
            // A fill rate of 1 answers load requests with an ad and 0 with none. It has to be set
            // before the screen opens, since opening sends the first request.
            s.fillRate = c.adLoaded ? 1.0f : 0.0f;
            return s;
        }());
        panel.object().setActive(true);
        f.seconds(0.2f);  // the screen's own load request has its answer
        ASSERT_EQ(f.ads->IsRewardedAdLoaded(), c.adLoaded);
        std::vector<std::string> shown = {panel.coins->text};
        GameData marker = f.record();  // stands for "not saved since the screen opened"
        // No wallet here can be -1, so finding it later proves that no save followed, and finding
        // the wallet proves that one did.
        marker.coins = -1;
        f.world.system<SaveStore>().save(DataContainer::kSaveKey, toJson(marker));

        auto requested = f.ads->rewardedAd;
        panel.DoubleReward();
        shown.push_back(panel.coins->text);
        f.world.step(ScreenWorld::kFrame);
        panel.DoubleReward();
        shown.push_back(panel.coins->text);

        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(f.record().coins, c.wallet);
        EXPECT_EQ(panel.videoBtn->activeSelf(), c.buttonShown);
        ASSERT_TRUE(f.saved());
        EXPECT_EQ(f.saved()->coins, c.adLoaded ? c.wallet : -1) << "the reward is saved before the ad";
        f.seconds(0.1f);
        EXPECT_EQ(f.rewardedAdOnScreen(), c.adLoaded);
        if (!c.adLoaded) {
            EXPECT_NE(f.ads->rewardedAd, requested) << "each press without an ad asks for one";
        }
    }
}

TEST(ResultScreens, DoubleRewardFillsAWalletNearItsLimitAndStopsThere) {
    ResultWorld f;
    CompletePanel& panel = f.completePanel();
    f.gameManager.collectedCoins = 7;
    // Adding 14 would pass the 32-bit limit by 11, so the sum must stop at INT32_MAX instead of
    // wrapping to a negative number. The label still shows the full 14.
    f.record().coins = INT32_MAX - 3;
    panel.object().setActive(true);
    f.seconds(0.2f);
    ASSERT_TRUE(f.ads->IsRewardedAdLoaded());
    panel.DoubleReward();
    EXPECT_EQ(f.record().coins, INT32_MAX);
    EXPECT_EQ(panel.coins->text, "14");
    ASSERT_TRUE(f.saved());
    EXPECT_EQ(f.saved()->coins, INT32_MAX);
}

TEST_F(ResultFixture, DoubleRewardWaitsForTheAdAndComesBackWithTheNextShowing) {
    CompletePanel& panel = completePanel();
    gameManager.collectedCoins = 5;
    sdk.setSettings([&] {
        AdSettings s = sdk.settings();
        s.loadLatency = 1.0f;
        return s;
    }());
    panel.object().setActive(true);
    panel.DoubleReward();  // the load asked for on opening is still under way
    // A press before the ad is loaded pays nothing and does not use up the reward, so the later
    // press still can.
    EXPECT_EQ(record().coins, 100);
    seconds(1.1f);
    panel.DoubleReward();
    EXPECT_EQ(record().coins, 110);
    EXPECT_EQ(panel.coins->text, "10");

    seconds(0.7f);  // the ad runs and closes
    panel.object().setActive(false);
    // The paid press hid the button, and the test shows it again itself before reopening.
    panel.videoBtn->setActive(true);
    panel.object().setActive(true);
    EXPECT_EQ(panel.coins->text, "5");
    seconds(1.1f);
    panel.DoubleReward();
    // The second showing pays another 10 on top of 110, so the once-only rule holds per showing
    // and not for the panel's lifetime.
    EXPECT_EQ(record().coins, 120);
}

TEST_F(ResultFixture, PauseFreezesPlayWhileShownAndLeavesItRunningWhenClosed) {
    auto& o = world.create("PausePanel");
    o.setActive(false);
    auto& pause = o.add<PausePanel>();
    pause.gameController = controller;
    pause.score = &world.create("score", &o).add<TextLabel>();
    pause.timeBeforeEvents = 0.5f;
    pause.eventOnEnable.add(&probe, "Fire");
    world.step(ScreenWorld::kFrame);

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        // A different time for each opening shows that the label is read afresh and not kept from
        // the first.
        timer->text = opening == 1 ? "00:10:00" : "00:20:00";
        o.setActive(true);
        EXPECT_EQ(world.time().timeScale, 0.0f);
        EXPECT_EQ(pause.score->text, timer->text);
        EXPECT_FALSE(controller->gameOver) << "a pause does not end the level";
        // The delay of 0.5 seconds runs out although play is frozen, and the count matches the
        // opening number, so the events fire once per opening.
        seconds(0.6f);
        EXPECT_EQ(probe.fired, opening);
        o.setActive(false);
        EXPECT_EQ(world.time().timeScale, 1.0f);
    }
}
