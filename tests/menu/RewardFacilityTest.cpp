/*
 * Checks how daily and timed rewards travel from the calendar to the record and the screens.
 * FacilityWorld builds a small menu by hand: a claim made on the day screen or timed button goes
 * to the calendar, whose callbacks, bound by the menu, pay the record, count the claim and choose
 * the picture to show. The wiring has to be complete before the first frame, which the constructor
 * runs last. Tests then move now to change the day or shorten the countdown.
 */
#include <chrono>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/CheckDailyRewards.h"
#include "menu/DailyRewardScreen.h"
#include "menu/ManuManager.h"
#include "menu/RewardClaims.h"
#include "menu/RewardPanelDisable.h"
#include "menu/TimedRewardButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

using namespace rp;
using namespace game;
using namespace std::chrono_literals;

namespace {

// The menu's side of the reward facility: the claims bound by the menu, the day screen
// with three tiles, the reward panel with three pictures and the timed button.
struct FacilityWorld : MenuWorld {
    ManuManager* menu = nullptr;
    CheckDailyRewards* counters = nullptr;
    RewardClaims* claims = nullptr;
    DailyRewardScreen* day = nullptr;
    SceneObject* rewardPanel = nullptr;
    RewardPanelDisable* reward = nullptr;
    TimedRewardButton* timed = nullptr;

    // `claimedToday`: today's day was claimed before the menu came up.
    explicit FacilityWorld(bool openDailyWhenClaimable = false, bool claimedToday = false) {
        // At this point no callback is bound, so the day is used up without paying anything into
        // the record.
        if (claimedToday) calendar().ClaimDaily();
        auto& dayObject = world.create("Daily Reward Panel");
        // The screen starts closed; whether it opens later is up to the claims component, which
        // gets it as dailyScreen.
        dayObject.setActive(false);
        day = &dayObject.add<DailyRewardScreen>();
        day->claimButton = &world.create("Claim", &dayObject).add<Button>();
        day->status = &world.create("Status", &dayObject).add<TextLabel>();
        for (int i = 0; i < 3; ++i) day->dayTiles.push_back(&world.create("Tile", &dayObject).add<Image>());

        rewardPanel = &world.create("Reward Panel");
        rewardPanel->setActive(false);
        day->rewardPanel = rewardPanel;
        reward = &rewardPanel->add<RewardPanelDisable>();
        reward->dataContainer = data;
        reward->btnClick = clip("click");
        reward->prizeSound = clip("prize");
        // The position in this list is the reward number that picturesShown() returns, so the
        // order matters.
        for (int i = 0; i < 3; ++i) {
            auto& pic = world.create("Picture", rewardPanel);
            pic.setActive(false);
            reward->rewards.push_back(&pic);
        }

        // The menu object stays switched on while it is wired, so no frame may run until its
        // fields are filled.
        auto& menuObject = world.create("Menu");
        menu = &menuObject.add<ManuManager>();
        menu->dataContainer = data;
        menu->adsManager = ads;
        menu->bGM = clip("menu music");
        menu->btnClick = clip("click");
        reward->manuManager = menu;
        counters = &menuObject.add<CheckDailyRewards>();
        claims = &menuObject.add<RewardClaims>();
        claims->manuManager = menu;
        claims->counters = counters;
        claims->adsManager = ads;
        claims->dailyScreen = &dayObject;
        // Set before the first frame, since the decision to open the day screen is made as the
        // menu comes up.
        claims->openDailyWhenClaimable = openDailyWhenClaimable;

        auto& timedObject = world.create("Timed Reward Button");
        timed = &timedObject.add<TimedRewardButton>();
        timed->button = &timedObject.add<Button>();
        // Serves as the label while a reward is available; otherwise the countdown replaces it.
        timed->readyText = "Free 200 coins";
        frames();
    }
    // Looks at each picture's own switch, so the answer does not depend on whether the panel
    // around it is open. Returning the whole list also exposes a picture left on from an earlier
    // reward.
    std::vector<int> picturesShown() const {
        std::vector<int> shown;
        for (size_t i = 0; i < reward->rewards.size(); ++i)
            if (reward->rewards[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

}  // namespace

// Covers three moments with one fixture: the first claim, a repeat on the same day and the claim
// on the next day.
TEST(RewardFacility, TheDayScreenClaimsTodayAndShowsWhatItBrought) {
    FacilityWorld f;
    f.day->object().setActive(true);
    f.frames();
    EXPECT_TRUE(f.day->claimButton->interactable);
    EXPECT_EQ(f.day->status->text, "Day 1 is waiting");

    f.day->Claim();
    // 100 at the start plus 500 for day one. The reward number 0 checked next is also the index of
    // the picture shown.
    EXPECT_EQ(f.record().coins, 600);
    EXPECT_EQ(f.menu->grantedReward, 0);
    EXPECT_FALSE(f.day->object().activeSelf());
    EXPECT_TRUE(f.rewardPanel->activeSelf());
    EXPECT_EQ(f.picturesShown(), std::vector<int>{0});
    EXPECT_EQ(f.counters->dailyreward, 1);
    ASSERT_TRUE(f.saved());
    EXPECT_EQ(f.saved()->coins, 600);

    // Once a day: the screen says so and a second claim grants nothing.
    f.rewardPanel->setActive(false);
    f.day->object().setActive(true);
    f.frames();
    EXPECT_FALSE(f.day->claimButton->interactable);
    EXPECT_EQ(f.day->status->text, "Come back tomorrow for day 2");
    EXPECT_EQ(f.day->dayTiles[0]->color, f.day->takenColor);
    EXPECT_EQ(f.day->dayTiles[1]->color, f.day->laterColor);
    // Called directly although the button is disabled, so the refusal must come from the claim
    // itself. The screen staying open tells it apart from a successful claim, which closes it.
    f.day->Claim();
    EXPECT_EQ(f.record().coins, 600);
    EXPECT_TRUE(f.day->object().activeSelf());

    // Lands at the same hour of the next day. The screen is still open, so a frame is enough for
    // its tiles to move on.
    f.now += 24h;
    f.frames();
    EXPECT_EQ(f.day->dayTiles[0]->color, f.day->takenColor);
    EXPECT_EQ(f.day->dayTiles[1]->color, f.day->todayColor);
    f.day->Claim();
    EXPECT_EQ(f.record().diamonds, 10);
    // Picture 0 was on after the first claim and has to be off now, as the list must hold nothing
    // but 1.
    EXPECT_EQ(f.picturesShown(), std::vector<int>{1});
}

// Claims straight from the calendar, with no screen and no frames between, so the callbacks must
// pay during the call itself.
TEST(RewardFacility, ThirtyDaysInARowPayTheWholeTableThenStartAgain) {
    FacilityWorld f;
    for (int d = 1; d <= 31; ++d) {
        // The table has 30 days, so the 31st claim in a row returns day 1 again.
        EXPECT_EQ(f.calendar().ClaimDaily(), d == 31 ? 1 : d);
        f.now += 24h;
    }
    // The starting 100, 500 for day 1, 1000 from the days between and 500 for the second day 1,
    // making 2100.
    EXPECT_EQ(f.record().coins, 100 + 500 + 1000 + 500);
    EXPECT_EQ(f.record().diamonds, 30);
    EXPECT_EQ(f.menu->grantedReward, 0);
    // This counter keeps the number of claims and does not wrap with the day: 31 here, although
    // the last claim was for day 1.
    EXPECT_EQ(f.counters->dailyreward, 31);
    // The bottle and the rolling pin came for good on days 15 and 30; the end of the
    // next level takes back nothing.
    f.record().LockOneRunProps();
    for (int row : {Prop::BROOM, Prop::LOAFROLLER, Prop::BOTTLE})
        EXPECT_TRUE(f.record().unlockProps[row].unlock);
}

// Runs the same press with and without a loaded video. Without one the press must leave the coins,
// counters, save and availability alone and start a load instead.
TEST(RewardFacility, TheTimedRewardPaysOnceAVideoIsLoadedAndOnlyThenRestartsItsCountdown) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "video loaded" : "no video");
        FacilityWorld f;
        EXPECT_TRUE(f.timed->button->interactable);
        EXPECT_EQ(f.timed->button->label, "Free 200 coins");
        if (loaded) f.loadRewardedAd();

        f.timed->Claim();
        f.frames();

        EXPECT_EQ(f.record().coins, loaded ? 300 : 100);
        EXPECT_EQ(f.saved().has_value(), loaded);
        EXPECT_EQ(f.counters->cointimereward, loaded ? 200 : 0);
        EXPECT_EQ(f.counters->cashTimeReward, loaded ? 200 : 0);
        // A refused claim must not use up the reward, or the player would wait four hours for
        // nothing.
        EXPECT_EQ(f.calendar().timedAvailable(), !loaded);
        EXPECT_EQ(f.timed->button->interactable, !loaded);
        EXPECT_EQ(f.timed->button->label, loaded ? "04:00:00" : "Free 200 coins");
        // The refused press has just begun a load of 0.1 s, and one frame of about 0.017 s cannot
        // finish it.
        EXPECT_EQ(f.adLoading(), !loaded);
        f.frames();
        // Even after the second frame only about 0.033 s have passed, so the video requested by a
        // refused press cannot be up yet.
        EXPECT_EQ(f.rewardedAdOnScreen(), loaded);
    }
}

// Steps the clock in two parts: 4:00:00 less 1:30:15 leaves 2:29:45, and moving on by exactly that
// much reaches zero. The reward must be available at that very second, not one later.
TEST(RewardFacility, TheTimedButtonCountsDownToTheNextReward) {
    FacilityWorld f;
    f.loadRewardedAd();
    f.timed->Claim();
    f.now += 1h + 30min + 15s;
    f.frames();
    EXPECT_EQ(f.timed->button->label, "02:29:45");
    f.now += 2h + 29min + 45s;
    f.frames();
    EXPECT_EQ(f.timed->button->label, "Free 200 coins");
    EXPECT_TRUE(f.timed->button->interactable);
}

// The flag to open is set in both runs, so the day's state alone makes the difference.
TEST(RewardFacility, TheDayScreenOpensByItselfOnlyWhenThereIsADayToClaim) {
    for (bool claimedToday : {false, true}) {
        SCOPED_TRACE(claimedToday ? "claimed today already" : "a day to claim");
        FacilityWorld f(true, claimedToday);
        EXPECT_EQ(f.day->object().activeSelf(), !claimedToday);
    }
}

TEST(RewardFacility, TheMenuTakesItsClaimsBackWhenItGoes) {
    FacilityWorld f;
    // Two callbacks must be bound first, or finding the list empty later would prove nothing.
    ASSERT_EQ(f.calendar().onDailyClaim.size(), 2u);
    // This object carries all three menu components, so they go together. The frame after it gives
    // the destruction time to take effect before the lists are read.
    f.world.destroy(f.claims->object());
    f.frames();
    EXPECT_TRUE(f.calendar().onDailyClaim.empty());
    EXPECT_TRUE(f.calendar().onTimedClaim.empty());
    EXPECT_FALSE(f.calendar().timedClaimGate);
    // A claim after the menu is gone reaches nothing and fails nothing.
    f.calendar().ClaimTimed();
}
