/*
 * Drives the complete menu scene through its buttons, at one window size. SceneWorld registers the
 * scenes, loads the menu and runs a frame; after that most steps go through tap(), which checks
 * that the named button really receives the touch before sending it. The effects are read from the
 * record, the saved copy, the labels and the scene manager. The day screen opens by itself on a
 * fresh calendar, so the tests close it or claim from it before using the main menu.
 */
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/menu/MenuScene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

using namespace rp;
using namespace game;

namespace {

// Hit tests and rectangles must use the same size, or a tap would land beside its button.
constexpr glm::vec2 kWindow{540, 960};

// The menu scene as the game has it, with a stand-in level registered before it, so
// the menu cannot find the level by guessing its place in the list.
struct SceneWorld : MenuWorld {
    // With the level registered the menu is at index 1, without it at index 0, hence the lookup by
    // name. The frame at the end lets the new scene settle before a test looks at it.
    explicit SceneWorld(bool withLevel = true) {
        auto& scenes = world.system<SceneManager>();
        if (withLevel) scenes.addScene("level", [](World& w) { w.create("Level Marker"); });
        scenes.addScene("menu", content::buildMenuScene);
        scenes.loadNow(scenes.indexOf("menu"));
        frames();
    }
    // The rectangle holds left, top or bottom edge, width and height: x 100 with width 50 gives a
    // centre at x 125.
    static glm::vec2 centre(const Button& b) {
        glm::vec4 r = b.object().get<RectPlacement>()->screenRect(kWindow);
        return {r.x + r.z / 2, r.y + r.w / 2};
    }
    // A finger on the middle of the button: it must be the button that takes it.
    void tap(const std::string& name) {
        // Comparing the hit button's address catches a panel lying on top, which calling Click()
        // directly would miss. The ASSERT returns from tap() only, so the test goes on and its
        // later checks may fail too.
        Button& b = button(name);
        ASSERT_EQ(world.system<UiSystem>().hit(centre(b), kWindow), &b) << name << " cannot be tapped";
        world.system<UiSystem>().tap(centre(b), kWindow);
        // One frame passes before the caller looks, so what the tap set off can show in labels and
        // panels.
        frames();
    }
    // Every button of the panel that can be used lies inside the window and takes a tap
    // on its middle: nothing of the panel covers another of its buttons.
    void expectTappable(const std::string& panel) {
        SCOPED_TRACE(panel);
        std::vector<Button*> buttons;
        object(panel).getAllInChildren(buttons);
        // Without this, a panel that has lost its buttons would pass the loop unchecked.
        EXPECT_FALSE(buttons.empty());
        for (Button* b : buttons) {
            // Disabled or hidden buttons are not expected to take a tap, such as the buy button of
            // a row already owned.
            if (!b->usable()) continue;
            glm::vec4 r = b->object().get<RectPlacement>()->screenRect(kWindow);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= kWindow.x && r.y + r.w <= kWindow.y)
                << b->name();
            EXPECT_EQ(world.system<UiSystem>().hit(centre(*b), kWindow), b) << b->name();
        }
    }
};

}  // namespace

// Walks through the screens in one session, so a panel that fails to close also shows up as a
// blocked tap at the next stop.
TEST(MenuScene, EveryScreenCanBeReachedAndUsedAt540x960) {
    SceneWorld f;
    // A day to claim: the day screen comes up by itself, over the main menu.
    ASSERT_TRUE(f.shown("Daily Reward Panel"));
    f.expectTappable("Daily Reward Panel");
    // The day screen lies over the main menu, so a touch at the play button's centre must reach no
    // button at all.
    EXPECT_EQ(f.world.system<UiSystem>().hit(SceneWorld::centre(f.button("Play Button")), kWindow), nullptr);
    f.tap("Claim Button");
    // Day one pays 500 on top of the starting 100.
    EXPECT_EQ(f.record().coins, 600);
    ASSERT_TRUE(f.shown("Reward Panel"));
    EXPECT_TRUE(f.shown("Reward Picture 1"));
    f.expectTappable("Reward Panel");
    f.tap("Reward OK");
    EXPECT_FALSE(f.shown("Reward Panel"));
    f.expectTappable("Main Menu");

    // One round trip: the button that opens the panel, the panel itself and the button that closes
    // it.
    struct Stop {
        const char* opener;
        const char* panel;
        const char* closer;
    };
    const std::vector<Stop> stops = {
        {"Store Button", "Store Panel", "Store Close Button"},
        {"Daily Reward Button", "Daily Reward Panel", "Daily Close Button"},
        {"Leaderboard Button", "Leaderboard Panel", "Leaderboard Close Button"},
        {"Setting Button", "Setting Panel", "Setting Close Button"},
        {"Exit Button", "Exit Panel", "Exit No Button"},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.panel);
        f.tap(s.opener);
        ASSERT_TRUE(f.shown(s.panel));
        f.expectTappable(s.panel);
        f.tap(s.closer);
        EXPECT_FALSE(f.shown(s.panel));
    }

    // The 600 coins decide which panels appear: row 1 costs 250 and leaves 350, which is too
    // little for row 6 at 1500. The free try then needs no coins.
    f.tap("Store Button");
    f.tap("Buy Button 1");
    ASSERT_TRUE(f.shown("Purchase Panel"));
    f.expectTappable("Purchase Panel");
    f.tap("Purchase Panel OK");
    f.tap("Buy Button 6");
    ASSERT_TRUE(f.shown("Not Enough Coins Panel"));
    f.expectTappable("Not Enough Coins Panel");
    f.tap("Not Enough Coins Panel OK");
    f.tap("Free Try Button 2");
    ASSERT_TRUE(f.shown("Free Try Panel"));
    f.expectTappable("Free Try Panel");
    f.tap("Free Try Panel OK");
    EXPECT_FALSE(f.shown("Free Try Panel"));
}

// Follows one purchase and one free try from the tapped row to the record and back to the row's
// own texts.
TEST(MenuScene, TheStoreSellsAndLendsThroughItsRows) {
    SceneWorld f;
    f.tap("Daily Close Button");
    // Set before the store opens, because the balance text is filled in on opening.
    f.record().coins = 1000;
    f.tap("Store Button");
    EXPECT_EQ(f.object("Store Coins").get<TextLabel>()->text, "Coins: 1000");
    EXPECT_EQ(f.object("Prop Price 1").get<TextLabel>()->text, "250 coins");

    f.tap("Buy Button 1");
    EXPECT_EQ(f.record().coins, 750);
    EXPECT_TRUE(f.record().unlockProps[1].unlock);
    ASSERT_TRUE(f.saved());
    // 1000 less the price of 250, read from the saved copy to show that the purchase did not stay
    // in memory only.
    EXPECT_EQ(f.saved()->coins, 750);
    EXPECT_EQ(f.object("Purchase Panel Text").get<TextLabel>()->text, "The Wiper is yours!");
    f.tap("Purchase Panel OK");
    // An owned row changes three things together: its label, whether it can be pressed, and its
    // price, which becomes empty.
    EXPECT_EQ(f.button("Buy Button 1").label, "Owned");
    EXPECT_FALSE(f.button("Buy Button 1").usable());
    EXPECT_EQ(f.object("Prop Price 1").get<TextLabel>()->text, "");

    f.tap("Free Try Button 4");
    EXPECT_EQ(f.record().freeTryPropIndex, 4);
    f.tap("Free Try Panel OK");
    EXPECT_EQ(f.button("Free Try Button 4").label, "Trying");
    // Row 0 is looked at as well to show that the new label belongs to the tried row and does not
    // spread.
    EXPECT_EQ(f.button("Free Try Button 0").label, "Try free");
}

// Each button is named after the state it shows, so tapping "Sound On Button" turns sound off and
// brings up its counterpart. The taps must work while the time scale is 0.
TEST(MenuScene, TheSwitchesTurnSoundAndMusicOffAndOnWhilePlayStandsStill) {
    SceneWorld f;
    f.tap("Daily Close Button");
    EXPECT_TRUE(f.world.system<SoundManager>().isMusicPlaying());
    f.tap("Setting Button");
    EXPECT_EQ(f.world.time().timeScale, 0.0f);
    f.tap("Sound On Button");
    EXPECT_FALSE(f.record().sound);
    EXPECT_TRUE(f.shown("Sound Off Button"));
    f.tap("Music On Button");
    EXPECT_FALSE(f.record().music);
    EXPECT_FALSE(f.world.system<SoundManager>().isMusicPlaying());
    ASSERT_TRUE(f.saved());
    // Read while the panel is still open: the switch itself saves, without waiting for the close
    // button.
    EXPECT_FALSE(f.saved()->music);
    f.tap("Sound Off Button");
    f.tap("Music Off Button");
    EXPECT_TRUE(f.record().sound);
    EXPECT_TRUE(f.record().music);
    EXPECT_TRUE(f.world.system<SoundManager>().isMusicPlaying());
    f.tap("Setting Close Button");
    EXPECT_EQ(f.world.time().timeScale, 1.0f);
}

// The menu brings the ads up itself, so the timed reward's first press of a session pays.
TEST(MenuScene, TheFirstPressOfTheTimedRewardInASessionPays) {
    SceneWorld f;
    f.tap("Daily Close Button");
    f.seconds(0.3f);  // the video the menu asked for as it came up
    EXPECT_EQ(f.button("Timed Reward Button").label, "Free 200 coins");
    f.tap("Timed Reward Button");
    EXPECT_EQ(f.record().coins, 300);
    EXPECT_TRUE(f.rewardedAdOnScreen());
    // The full four hours remain, because the frames run so far do not move the calendar's clock.
    EXPECT_EQ(f.button("Timed Reward Button").label, "04:00:00");
}

// Turns the supply of videos off and on again within one menu visit, and expects the button to
// follow without being pressed.
TEST(MenuScene, WithNoVideoTheTimedRewardSaysSoDisabledUntilOneLoads) {
    SceneWorld f;
    // Changed after a single frame, well before the 0.1 s load started by the menu could finish.
    rp::AdSettings noFill = f.sdk().settings();
    noFill.fillRate = 0.0f;
    f.sdk().setSettings(noFill);
    f.tap("Daily Close Button");
    f.seconds(4.0f);
    Button& timed = f.button("Timed Reward Button");
    EXPECT_EQ(timed.label, "No video right now");
    EXPECT_FALSE(timed.usable());
    // Click() skips the hit test, so this shows that the button itself refuses while disabled.
    timed.Click();
    EXPECT_EQ(f.record().coins, 100);

    noFill.fillRate = 1.0f;
    f.sdk().setSettings(noFill);
    f.seconds(3.5f);  // the button asks again now and then
    EXPECT_EQ(timed.label, "Free 200 coins");
    EXPECT_TRUE(timed.usable());
}

// The loading screen is checked right after the tap, since one second later the menu and its
// objects are gone.
TEST(MenuScene, PlayLoadsTheLevelByNameAndTheMenuLetsGoOfTheRewards) {
    SceneWorld f;
    f.tap("Daily Close Button");
    f.tap("Play Button");
    EXPECT_TRUE(f.shown("Loading Screen"));
    f.seconds(1.0f);
    EXPECT_EQ(f.world.system<SceneManager>().activeSceneName(), "level");
    EXPECT_NE(f.world.find("Level Marker"), nullptr);
    EXPECT_EQ(f.world.find("Main Menu"), nullptr);
    // The calendar belongs to the world and outlives the scene, so callbacks left in it would
    // reach into destroyed menu objects.
    EXPECT_TRUE(f.calendar().onDailyClaim.empty());
    EXPECT_FALSE(f.calendar().timedClaimGate);
}

// A failed start must put the loading screen away again, or the player would be stuck behind it.
TEST(MenuScene, PlayWithNoLevelInTheListSaysSoAndStaysInTheMenu) {
    SceneWorld f(false);
    f.tap("Daily Close Button");
    f.tap("Play Button");
    f.seconds(0.5f);
    EXPECT_EQ(f.world.system<SceneManager>().activeSceneName(), "menu");
    EXPECT_FALSE(f.shown("Loading Screen"));
    // The destructor compares the whole log, so this also demands that the error is reported
    // exactly once.
    f.expectedErrors = {"error: LevelStarter.Play: no scene named level"};
}

TEST(MenuScene, YesInTheExitPromptQuitsTheGame) {
    SceneWorld f;
    f.tap("Daily Close Button");
    f.tap("Exit Button");
    f.tap("Exit Yes Button");
    // The fixture's destructor calls quit() again on this world, so quitting twice has to be
    // harmless.
    EXPECT_TRUE(f.world.hasQuit());
    EXPECT_TRUE(f.saved());
}

// Panels are switched on directly, in a combination that taps would not produce, so that their
// closing code runs during the scene change. Any error it logs fails the test in the destructor.
TEST(MenuScene, LeavingWithPanelsOpenFailsNothing) {
    SceneWorld f;
    f.tap("Claim Button");
    for (const char* panel :
         {"Store Panel", "Leaderboard Panel", "Setting Panel", "Exit Panel", "Purchase Panel"})
        f.object(panel).setActive(true);
    f.world.system<SceneManager>().loadNow(f.world.system<SceneManager>().indexOf("level"));
    f.frames();
    // The open settings panel had stopped time; leaving the scene has to start it again, or the
    // level would begin frozen.
    EXPECT_EQ(f.world.time().timeScale, 1.0f);
}
