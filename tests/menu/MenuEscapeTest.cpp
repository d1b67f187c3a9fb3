/*
 * Plays the whole menu scene by keys and checks that Escape or Back closes the top dialog, asks to
 * leave on the bare menu, and leaves a loading screen or an ad alone. KeyedMenu feeds scripted
 * keys to the input system, click reaches a state by button, press sends a key, and open lists the
 * panels showing. The last test follows the keyboard focus into a dialog and back.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/menu/MenuScene.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

using namespace rp;

namespace {

// The menu scene with keys; unless asked not to, the day's reward claimed and its
// panels closed.
struct KeyedMenu : MenuWorld {
    // Shared with the input system, so keys pressed here are the ones the scene reads.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();

    // The input is set before the scene is loaded. Claiming the day's reward takes three clicks in
    // this order, as each one acts on the panel the one before has left showing.
    explicit KeyedMenu(bool claimed = true) {
        world.system<Input>().setBackend(input);
        auto& scenes = world.system<SceneManager>();
        scenes.addScene("level", [](World& w) { w.create("Level Marker"); });
        scenes.addScene("menu", content::buildMenuScene);
        scenes.loadNow(scenes.indexOf("menu"));
        frames(2);
        if (!claimed) return;
        click("Claim Button");
        click("Reward OK");
        click("Daily Close Button");
    }
    void click(const std::string& name) {
        button(name).Click();
        frames(1);
    }
    void press(Key k) {
        input->press(k);
        frames(2);
    }
    // The panels on screen, top-most last.
    Names open() {
        // Names come in the order of the list below, not of opening, so the purchase panel follows
        // the store it covers.
        Names names;
        for (const char* panel : {"Store Panel", "Purchase Panel", "Daily Reward Panel", "Reward Panel",
                                  "Leaderboard Panel", "Setting Panel", "Exit Panel", "Loading Screen"})
            if (shown(panel)) names.push_back(panel);
        return names;
    }
};

}  // namespace

TEST(MenuEscape, EscapeClosesTheTopDialogAndOnTheBareMenuAsksToLeave) {
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // how the player got there
        Key key;
        Names before, after;
    };
    // One key closes one layer: with the purchase panel over the store, the store has to remain.
    // Key::Back is treated like Escape.
    const std::vector<Case> cases = {
        {"bare menu: the exit prompt", {}, Key::Escape, {}, {"Exit Panel"}},
        {"exit prompt: No", {"Exit Button"}, Key::Escape, {"Exit Panel"}, {}},
        {"store", {"Store Button"}, Key::Escape, {"Store Panel"}, {}},
        {"a purchase's panel, then the store under it",
         {"Store Button", "Buy Button 1"},
         Key::Escape,
         {"Store Panel", "Purchase Panel"},
         {"Store Panel"}},
        {"daily rewards", {"Daily Reward Button"}, Key::Escape, {"Daily Reward Panel"}, {}},
        {"leaderboard", {"Leaderboard Button"}, Key::Escape, {"Leaderboard Panel"}, {}},
        {"settings", {"Setting Button"}, Key::Back, {"Setting Panel"}, {}},
        {"a pad's B on the bare menu", {}, Key::Back, {}, {"Exit Panel"}},
        {"the level loading: nothing", {"Play Button"}, Key::Escape, {"Loading Screen"}, {"Loading Screen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyedMenu m;
        m.record().coins = 1000;
        for (const char* tap : c.taps) m.click(tap);
        // An assert, since the key's effect means nothing if the taps did not lead to the expected
        // panels.
        ASSERT_EQ(m.open(), c.before);
        m.press(c.key);
        EXPECT_EQ(m.open(), c.after);
    }
}

TEST(MenuEscape, TheDayScreenAndThenItsRewardCloseByKey) {
    KeyedMenu m(false);
    ASSERT_EQ(m.open(), (Names{"Daily Reward Panel"})) << "a day to claim opens it by itself";
    m.press(Key::Escape);
    EXPECT_EQ(m.open(), Names{});
    m.click("Daily Reward Button");
    m.click("Claim Button");
    ASSERT_EQ(m.open(), (Names{"Reward Panel"}));
    m.press(Key::Back);
    EXPECT_EQ(m.open(), Names{});
}

TEST(MenuEscape, ClosingByKeyClicksAsATapDoes) {
    KeyedMenu m;
    m.click("Store Button");
    const size_t clicksBefore = m.played(Channel::Interface).size();
    m.press(Key::Escape);
    // The key works through the close button itself, so whatever hangs on that button runs as with
    // a tap, its sound included.
    EXPECT_EQ(m.button("Store Close Button").clickCount(), 1);
    EXPECT_EQ(m.played(Channel::Interface).size(), clicksBefore + 1) << "the close button's click";
}

TEST(MenuEscape, AShownAdIsNotSkippedAndTheMenuUnderItWaits) {
    KeyedMenu m;
    // Keeps the ad up until it is closed, so it cannot vanish by itself between the key presses
    // and the check.
    m.sdk().closeByItself = false;
    m.click("Store Button");
    m.loadRewardedAd();
    m.click("Free Try Button 2");
    ASSERT_TRUE(m.rewardedAdOnScreen());
    m.press(Key::Escape);
    m.press(Key::Return);
    EXPECT_TRUE(m.rewardedAdOnScreen());
    EXPECT_EQ(m.open(), (Names{"Store Panel"})) << "the free try's panel waits under the ad";
}

TEST(MenuFocus, TheMenuIsWalkedWithTheArrowsIntoADialogAndBack) {
    KeyedMenu m;
    auto& ui = m.world.system<UiSystem>();
    EXPECT_EQ(ui.focused(), &m.button("Play Button"));
    // The first arrow only makes the focus visible on Play; the second one moves it to Store.
    m.press(Key::Down);  // shows it
    m.press(Key::Down);
    EXPECT_EQ(ui.focused(), &m.button("Store Button"));
    // Right and then left must end on the Store button again, or Return would open something else.
    m.press(Key::Right);
    m.press(Key::Left);
    m.press(Key::Return);
    ASSERT_EQ(m.open(), (Names{"Store Panel"}));
    ASSERT_NE(ui.focused(), nullptr);
    // Compares canvases, so any button inside the store will do as the one focused.
    EXPECT_EQ(UiSystem::canvasOf(ui.focused()->object()), UiSystem::canvasOf(m.object("Store Panel")));
    m.press(Key::Escape);
    EXPECT_EQ(ui.focused(), &m.button("Store Button")) << "back where it was";
    m.press(Key::Escape);
    ASSERT_EQ(m.open(), (Names{"Exit Panel"}));
    EXPECT_EQ(ui.focused(), &m.button("Exit No Button")) << "a stray press keeps the game open";
    m.press(Key::Return);
    EXPECT_EQ(m.open(), Names{});
    EXPECT_FALSE(m.world.hasQuit());
}
