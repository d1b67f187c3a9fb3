/*
 * Checks the main menu's daily and timed rewards, its sounds, the exit prompt and the stored
 * reward counters. Most tests set up a MenuManagerWorld or MenuWorld, change the player's record,
 * call the menu as its buttons would, and compare the record with the saved copy. The reward panel
 * takes its picture from the menu's grantedReward, so a grant has to come before the panel is
 * opened. Panels and menu are wired while switched off, because they act on activation.
 */
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/CheckDailyRewards.h"
#include "menu/ExitPanel.h"
#include "menu/ManuManager.h"
#include "menu/RewardPanelDisable.h"
#include "platform/storage/PreferenceStore.h"

using namespace rp;
using namespace game;

namespace {

// The menu stays switched off until open is called. Its methods can be called directly without
// that, so reward tests run without starting the music.
struct MenuManagerWorld : MenuWorld {
    ManuManager* menu = nullptr;

    MenuManagerWorld() {
        auto& o = world.create("Menu");
        o.setActive(false);
        menu = &o.add<ManuManager>();
        menu->dataContainer = data;
        menu->adsManager = ads;
        menu->bGM = clip("menu music");
        menu->btnClick = clip("click");
    }
    void open() {
        menu->object().setActive(true);
        world.wakePending();
    }
    // A reward panel with `pictures` day pictures, switched off.
    RewardPanelDisable& rewardPanel(int pictures) {
        auto& o = world.create("Reward Panel");
        o.setActive(false);
        auto& p = o.add<RewardPanelDisable>();
        p.btnClick = clip("click");
        p.prizeSound = clip("prize");
        p.dataContainer = data;
        p.manuManager = menu;
        for (int i = 0; i < pictures; ++i) {
            auto& pic = world.create("Picture " + std::to_string(i), &o);
            pic.setActive(false);
            p.rewards.push_back(&pic);
        }
        return p;
    }
    // Lists indices rather than a count, so a wrong picture and a second picture left on both show
    // up in the comparison.
    std::vector<int> picturesShown(const RewardPanelDisable& p) const {
        std::vector<int> shown;
        for (size_t i = 0; i < p.rewards.size(); ++i)
            if (p.rewards[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

// The two flags separate the kinds of ownership: unlocked alone is for good, unlocked with
// freeForOneRun is a loan.
struct PropState {
    int row;
    bool unlock, freeForOneRun;
};

}  // namespace

TEST(MainMenu, EachCalendarDayGrantsItsRewardAndIsSaved) {
    struct Case {
        const char* name;
        int day;
        std::function<void(GameData&)> before;
        int coins, diamonds;           // gained
        std::vector<PropState> props;  // rows that change, as they end up
    };
    auto none = [](GameData&) {};
    // Days 5 to 7 lend a prop, and only if the player lacks it; day 15 and day 30 give one for
    // good. Owned props must come out of a loan day unchanged, since marking them as lent would
    // take them away after the next level.
    const std::vector<Case> cases = {
        {"day 1", 1, none, 500, 0, {}},
        {"day 2", 2, none, 0, 10, {}},
        {"day 3", 3, none, 1000, 0, {}},
        {"day 4", 4, none, 0, 20, {}},
        {"day 5 lends the bottle", 5, none, 0, 0, {{5, true, true}}},
        {"day 6 lends the rolling pin", 6, none, 0, 0, {{4, true, true}}},
        {"day 7 leaves the broom the player owns owned", 7, none, 0, 0, {}},
        {"day 7 lends a broom the player lacks",
         7,
         [](GameData& d) { d.unlockProps[0].unlock = false; },
         0,
         0,
         {{0, true, true}}},
        {"day 5 leaves a bought bottle bought",
         5,
         [](GameData& d) { d.unlockProps[5].unlock = true; },
         0,
         0,
         {{5, true, false}}},
        {"day 8 grants nothing", 8, none, 0, 0, {}},
        {"day 15 gives the bottle for good", 15, none, 0, 0, {{5, true, false}}},
        {"day 15 makes a lent bottle lasting",
         15,
         [](GameData& d) {
             // Starts from a lent bottle, with both flags true. Day 15 has to clear freeForOneRun,
             // as the prop is unlocked already and a check of that flag alone would see nothing to
             // do.
             d.unlockProps[5] = {Prop::BOTTLE, 1000, true, true};
         },
         0,
         0,
         {{5, true, false}}},
        {"day 30 gives the rolling pin for good", 30, none, 0, 0, {{4, true, false}}},
        {"day 0 grants nothing", 0, none, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuManagerWorld f;
        c.before(f.record());
        // The expected record is a copy taken before the grant with only the case's changes added,
        // so a change to a field the case does not name fails too.
        GameData want = f.record();
        want.coins += c.coins;
        want.diamonds += c.diamonds;
        for (const PropState& p : c.props) {
            want.unlockProps[p.row].unlock = p.unlock;
            want.unlockProps[p.row].freeForOneRun = p.freeForOneRun;
        }

        f.menu->DailyRewardsGranted(c.day);

        EXPECT_EQ(f.record(), want);
        // The calendar counts from 1 and the pictures from 0. The value is set even on days that
        // grant nothing: day 8 leaves 7 and day 0 leaves -1.
        EXPECT_EQ(f.menu->grantedReward, c.day - 1);
        // An assert, because the next line reads through the saved copy.
        ASSERT_TRUE(f.saved());
        EXPECT_EQ(*f.saved(), want);
    }
}

TEST(MainMenu, RewardsFillAWalletNearItsLimitAndStopThere) {
    struct Case {
        const char* name;
        std::function<void(MenuManagerWorld&)> grant;
    };
    // Each reward is more than 5, the room left in the wallets: 500 coins on top of INT32_MAX - 5
    // would pass the largest 32-bit value.
    const std::vector<Case> cases = {
        {"day 1's coins", [](MenuManagerWorld& f) { f.menu->DailyRewardsGranted(1); }},
        {"day 2's diamonds", [](MenuManagerWorld& f) { f.menu->DailyRewardsGranted(2); }},
        {"day 3's coins", [](MenuManagerWorld& f) { f.menu->DailyRewardsGranted(3); }},
        {"day 4's diamonds", [](MenuManagerWorld& f) { f.menu->DailyRewardsGranted(4); }},
        {"the timed reward",
         [](MenuManagerWorld& f) {
             f.loadRewardedAd();
             f.menu->TimeRewardCollected(200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuManagerWorld f;
        f.record().coins = INT32_MAX - 5;
        f.record().diamonds = INT32_MAX - 5;
        c.grant(f);
        // Neither wallet may fall, which a wrapped sum would show as a negative number. The larger
        // of the two must sit exactly at the limit, whichever currency the case pays in.
        EXPECT_GE(f.record().coins, INT32_MAX - 5);
        EXPECT_GE(f.record().diamonds, INT32_MAX - 5);
        EXPECT_EQ(std::max(f.record().coins, f.record().diamonds), INT32_MAX) << "full, not wrapped";
        ASSERT_TRUE(f.saved());
        EXPECT_EQ(*f.saved(), f.record());
    }
}

TEST(MainMenu, PropsGivenForGoodOutlastTheNextLevel) {
    MenuManagerWorld f;
    // The bottle is first lent and then given, the rolling pin only lent. Ending the level must
    // take back just the rolling pin; the broom was owned from the start.
    f.menu->DailyRewardsGranted(5);
    f.menu->DailyRewardsGranted(15);
    f.menu->DailyRewardsGranted(6);
    f.record().LockOneRunProps();  // the end of the next level
    EXPECT_TRUE(f.record().unlockProps[Prop::BOTTLE].unlock);
    EXPECT_FALSE(f.record().unlockProps[Prop::LOAFROLLER].unlock);
    EXPECT_TRUE(f.record().unlockProps[Prop::BROOM].unlock);
}

TEST(MainMenu, TheRewardPanelShowsThePictureOfTheDayJustGranted) {
    struct Case {
        const char* name;
        int granted;
        std::vector<int> shown;
    };
    // With three pictures the valid indices are 0 to 2. Both -1 and 3 fall outside and must show
    // nothing rather than reach past the list.
    const std::vector<Case> cases = {
        {"none granted yet", -1, {}},
        {"day 1", 0, {0}},
        {"day 3", 2, {2}},
        {"a day past the last picture", 3, {}},
    };
    for (const Case& c : cases) {
        for (bool sound : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sound ? ", sound on" : ", sound off"));
            MenuManagerWorld f;
            f.record().sound = sound;
            auto& panel = f.rewardPanel(3);
            // Set before the panel is activated, because that is when the picture is chosen.
            f.menu->grantedReward = c.granted;
            panel.object().setActive(true);
            f.world.wakePending();
            EXPECT_EQ(f.picturesShown(panel), c.shown);
            // Closing clears the picture as well, so the next opening cannot show two days at
            // once.
            panel.object().setActive(false);
            EXPECT_EQ(f.picturesShown(panel), std::vector<int>{});
            // The prize sound belongs to opening and the click to closing, hence their order.
            EXPECT_EQ(f.played(Channel::OneShot), (sound ? Names{"prize", "click"} : Names{}));
        }
    }
}

TEST(MainMenu, ClaimingDayThreeShowsPictureTwo) {
    MenuManagerWorld f;
    auto& panel = f.rewardPanel(7);
    f.menu->DailyRewardsGranted(3);
    // The record starts with 100 coins and day 3 adds 1000. Its grantedReward of 2 then selects
    // the third picture.
    EXPECT_EQ(f.record().coins, 1100);
    panel.object().setActive(true);
    f.world.wakePending();
    EXPECT_EQ(f.picturesShown(panel), std::vector<int>{2});
}

TEST(MainMenu, ATimedRewardPaysOnlyWithAVideoLoadedAndSavesBeforeItShows) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "video loaded" : "no video");
        MenuManagerWorld f;
        if (loaded) f.loadRewardedAd();
        f.menu->TimeRewardCollected(200);
        // With a video loaded 100 + 200 makes 300. Without one the coins stay, nothing is saved,
        // and a video starts loading for a later try.
        EXPECT_EQ(f.record().coins, loaded ? 300 : 100);
        if (loaded) {
            // Read before a frame has run, so the coins are known to be on disk ahead of the ad.
            ASSERT_TRUE(f.saved());
            EXPECT_EQ(f.saved()->coins, 300);
        } else {
            EXPECT_FALSE(f.saved());
            EXPECT_TRUE(f.adLoading());
        }
        // The ad is not on screen at once; two frames give it time to appear.
        f.frames(2);
        EXPECT_EQ(f.rewardedAdOnScreen(), loaded);
    }
}

TEST(MainMenu, MusicAndClicksFollowTheirSwitches) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        MenuManagerWorld f;
        f.record().music = on;
        f.record().sound = on;
        f.open();
        auto& music = f.world.system<SoundManager>().music();
        ASSERT_EQ(music.size(), on ? 1u : 0u);
        if (on) {
            EXPECT_EQ(music[0].clip->name, "menu music");
            EXPECT_TRUE(music[0].loop);
            EXPECT_TRUE(music[0].keepAcrossScenes);
            EXPECT_EQ(music[0].fadeIn, 1.0f);
            EXPECT_EQ(music[0].fadeOut, 1.0f);
            EXPECT_EQ(music[0].volume, 1.0f);
        }
        f.menu->JustBtnSound();
        // The menu's click goes to the Interface channel, unlike those of the reward and exit
        // panels, which are looked up under OneShot.
        EXPECT_EQ(f.played(Channel::Interface), (on ? Names{"click"} : Names{}));
    }
}

TEST(MainMenu, TheExitPromptClosesOrQuitsWithAClickOnlyWhenSoundIsOn) {
    for (bool yes : {false, true}) {
        for (bool sound : {true, false}) {
            SCOPED_TRACE(std::string(yes ? "yes" : "no") + (sound ? ", sound on" : ", sound off"));
            MenuWorld f;
            f.record().sound = sound;
            auto& o = f.world.create("Exit Panel");
            auto& exit = o.add<ExitPanel>();
            exit.dataContainer = f.data;
            exit.btnClick = MenuWorld::clip("click");
            f.world.wakePending();
            // Changed after the panel has woken and not saved here, so finding 777 in the saved
            // copy proves that quitting wrote it.
            f.record().coins = 777;

            if (yes)
                exit.YesBtn();
            else
                exit.NoBtn();

            EXPECT_EQ(f.played(Channel::OneShot), (sound ? Names{"click"} : Names{}));
            EXPECT_EQ(f.world.hasQuit(), yes);
            if (yes) {
                // The quit path gives the record its last save.
                ASSERT_TRUE(f.saved());
                EXPECT_EQ(f.saved()->coins, 777);
            } else {
                EXPECT_FALSE(o.activeSelf());
            }
        }
    }
}

TEST(MainMenu, RewardCountersAddOrReplaceAndLastAcrossRuns) {
    // Both runs play on one data directory, which goes once the second is over.
    testsupport::TempDir dir{"rp-menu"};
    {
        MenuWorld f(dir.path());
        // Stored before the counters exist, so that they pick up the 4 when they start.
        f.world.system<PreferenceStore>().setInt("CheckDailyReward", 4);
        auto& counters = f.world.create("Counters").add<CheckDailyRewards>();
        f.frames();
        EXPECT_EQ(counters.dailyreward, 4);
        counters.CheckDailyReward(1);
        counters.CheckCoinTimeReward(3);
        counters.CheckCoinTimeReward(5);
        counters.CheckTimeCashReward(3);
        counters.CheckTimeCashReward(5);
        // The day and coin counters add up, 4 + 1 = 5 and 3 + 5 = 8, while the cash counter keeps
        // just the last value, 5.
        EXPECT_EQ(counters.dailyreward, 5);
        EXPECT_EQ(counters.cointimereward, 8);
        EXPECT_EQ(counters.cashTimeReward, 5);
        EXPECT_EQ(f.world.log().count("in daily reward"), 1);
        EXPECT_EQ(f.world.log().count("in coin time reward"), 2);
        EXPECT_EQ(f.world.log().count("in cash time reward"), 2);
    }
    // The first world ended with the block above, so the values read here can only have come from
    // the shared directory.
    MenuWorld next(dir.path());
    auto& counters = next.world.create("Counters").add<CheckDailyRewards>();
    next.frames();
    EXPECT_EQ(counters.dailyreward, 5);
    EXPECT_EQ(counters.cointimereward, 8);
    EXPECT_EQ(counters.cashTimeReward, 5);
}
