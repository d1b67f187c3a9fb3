/*
 * Brings a level to a chosen moment, presses a key or takes the focus away, and checks which
 * screen is up afterwards and whether time runs. The set-up steps of Moment build on each other:
 * settings and the ad go through the pause, and the pause goes through play. Screens are told
 * apart by which objects are active in the scene, so the checks don't depend on the controller's
 * own record of its state.
 */
#include <functional>
#include <string>
#include <vector>

#include "level/GameController.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "runner/NavPlayerController.h"
#include "support/LevelFixture.h"

namespace {

using rp::Key;
using testsupport::LevelWorld;

// The level at a moment a player could press a key in.
struct Moment {
    LevelWorld lw{3};
    // A menu to go back to, so the result screens offer their "Main menu".
    Moment() {
        lw.world.system<rp::SceneManager>().addScene("menu", [](rp::World& w) { w.create("Menu Marker"); });
        lw.build();
    }

    void intro() { lw.frames(60); }
    // Outlasts the 7.8 s of the longest intro clip checked in CinematicTest.cpp, so the level is
    // past its video.
    void play() { lw.seconds(8.5f); }
    void paused() {
        play();
        // Goes through the real button, so its click count is already 1 when a test starts from
        // here.
        lw.level.overlay.pause->Click();
        lw.frames(1);
    }
    void settings() {
        paused();
        lw.level.pause.settings->Click();
        lw.frames(1);
    }
    void revival() {
        play();
        // Switched on directly instead of being reached through play; the Escape case still
        // expects a time scale of 0 with it up.
        lw.level.revival.object->setActive(true);
        lw.frames(1);
    }
    void failed() {
        play();
        lw.level.controller->GameOver();
        lw.frames(1);
    }
    void failedWithButtonsUp() {
        failed();
        // The failure screen shows its buttons only after a delay; failed() stops one frame in,
        // before they can be used.
        lw.seconds(1.5f);
    }
    // An ad the player has not closed yet, over the pause screen.
    void adOverPause() {
        paused();
        auto& sdk = lw.world.system<rp::AdsSdk>();
        // Set before the ad is shown, so that it stays up while the key is pressed.
        sdk.closeByItself = false;
        auto ad = sdk.CreateInterstitial(sdk.settings().interstitialUnitId);
        ad->LoadAd(rp::AdRequest::Builder().Build());
        // The request has to run out its latency before Show; the extra 0.1 s keeps the wait clear
        // of the boundary.
        lw.seconds(sdk.settings().loadLatency + 0.1f);
        ad->Show();
        lw.frames(2);
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_NE(sdk.showing(), nullptr);
    }

    void press(Key k) {
        lw.input->press(k);
        lw.frames(2);
    }
    bool shown(rp::SceneObject* o) const { return o->activeInHierarchy(); }
    // The first match wins, so the order matters: the pause object stays active beneath the
    // settings and must be asked after them. An ad is not looked at, which is why adOverPause
    // reads as "pause"; "play" means none of these objects is active.
    std::string screen() const {
        const content::Level& l = lw.level;
        if (shown(l.menuLoading.object)) return "menu loading";
        if (shown(l.settings.object)) return shown(l.pause.object) ? "settings over pause" : "settings";
        if (shown(l.pause.object)) return "pause";
        if (shown(l.revival.object)) return "revival";
        if (shown(l.fail.object)) return "fail";
        if (shown(l.video.canvas)) return "video";
        return "play";
    }
};

}  // namespace

TEST(LevelEscape, EachScreenAnswersEscapeAndBackAsAPlayerExpects) {
    struct Case {
        const char* name;
        // Holds a pointer to a member function such as &Moment::play; calling setUp(m) then runs
        // m.play().
        std::function<void(Moment&)> setUp;
        Key key;
        std::string before, after;
        float timeScaleAfter;
    };
    const std::vector<Case> cases = {
        {"play: Escape pauses", &Moment::play, Key::Escape, "play", "pause", 0},
        {"play: a pad's B is her slide, not a pause", &Moment::play, Key::Back, "play", "play", 1},
        {"pause: Escape resumes", &Moment::paused, Key::Escape, "pause", "play", 1},
        {"pause: B resumes", &Moment::paused, Key::Back, "pause", "play", 1},
        {"settings: back to the pause screen, still frozen", &Moment::settings, Key::Escape,
         "settings over pause", "pause", 0},
        {"revival: the countdown decides", &Moment::revival, Key::Escape, "revival", "revival", 0},
        {"failure screen before its buttons: nothing", &Moment::failed, Key::Escape, "fail", "fail", 1},
        {"failure screen with its buttons: the main menu", &Moment::failedWithButtonsUp, Key::Escape, "fail",
         "menu loading", 1},
        {"intro video: nothing", &Moment::intro, Key::Escape, "video", "video", 1},
        {"an ad on screen is not skipped, nor the pause under it", &Moment::adOverPause, Key::Escape, "pause",
         "pause", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new level for each row, so a time scale or click count left by one case can't reach
        // the next.
        Moment m;
        c.setUp(m);
        // Without this, a row that expects nothing to change could not tell an ignored key from a
        // set-up that ended on the wrong screen.
        ASSERT_EQ(m.screen(), c.before);
        m.press(c.key);
        EXPECT_EQ(m.screen(), c.after);
        EXPECT_EQ(m.lw.world.time().timeScale, c.timeScaleAfter);
        EXPECT_EQ(m.lw.errors(), std::vector<std::string>{});
    }
}

TEST(LevelEscape, PauseAndResumeByKeyLeaveTheLevelAsATapDoes) {
    Moment m;
    m.play();
    m.press(Key::Escape);
    EXPECT_EQ(m.lw.level.overlay.pause->clickCount(), 1) << "paused through the pause button";
    // A copy of the text, not a reference, taken from the pause screen; the running timer's label
    // is compared with it both during the pause and after it.
    const std::string frozen = m.lw.level.pause.time->text;
    m.lw.seconds(2.0f);
    EXPECT_EQ(m.lw.level.overlay.timer->text, frozen) << "the level timer stands still while paused";
    m.press(Key::Escape);
    EXPECT_EQ(m.lw.level.pause.resume->clickCount(), 1);
    m.lw.seconds(1.0f);
    EXPECT_NE(m.lw.level.overlay.timer->text, frozen) << "and runs again after";
}

TEST(AutoPause, ALostFocusPausesPlayOnceAndOnlyThePlayerResumes) {
    struct Case {
        const char* name;
        std::function<void(Moment&)> setUp;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"in play: paused as by the pause button", &Moment::play, "pause"},
        {"already paused: stays paused", &Moment::paused, "pause"},
        {"on the settings: stays there", &Moment::settings, "settings over pause"},
        {"on the revival: the countdown goes on", &Moment::revival, "revival"},
        {"after the level ended: nothing", &Moment::failed, "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Moment m;
        c.setUp(m);
        // Read after the set-up, because paused() and settings() have already clicked once. The
        // bound below then allows at most one more click, however long the focus stays lost.
        const int taps = m.lw.level.overlay.pause->clickCount();
        m.lw.input->loseFocus();
        m.lw.seconds(1.0f);
        EXPECT_EQ(m.screen(), c.after);
        EXPECT_LE(m.lw.level.overlay.pause->clickCount(), taps + 1);
        EXPECT_EQ(m.lw.errors(), std::vector<std::string>{});
    }
}

TEST(AutoPause, AFocusLostDuringTheIntroPausesAsPlayBegins) {
    Moment m;
    m.intro();
    m.lw.input->loseFocus();
    m.lw.frames(1);
    EXPECT_EQ(m.screen(), "video") << "the intro itself plays on";
    // Together with the second spent in intro() this passes the end of the video, so the pause
    // seen next comes from a focus loss remembered since then.
    m.lw.seconds(8.0f);
    EXPECT_EQ(m.screen(), "pause");
    EXPECT_EQ(m.lw.world.time().timeScale, 0.0f);
    m.press(Key::Escape);
    // Gives a remembered focus loss time to pause again, which it must not do.
    m.lw.seconds(1.0f);
    EXPECT_EQ(m.screen(), "play") << "and it pauses only the once";
}

TEST(LevelFocus, ThePauseScreenIsWalkedWithTheArrowsWhileTheWifeHearsNone) {
    Moment m;
    m.play();
    m.press(Key::Escape);  // a key: the focus shows at once
    auto& ui = m.lw.world.system<rp::UiSystem>();
    ASSERT_EQ(ui.focused(), m.lw.level.pause.resume);
    EXPECT_TRUE(ui.focusShown());
    // Taken while time is frozen and compared after a second of play, since a Left stored during
    // the pause would move her only once time runs again.
    const float laneBefore = m.lw.level.wife.controls->transform().localPosition().x;
    m.press(Key::Down);
    EXPECT_EQ(ui.focused(), m.lw.level.pause.settings);
    m.press(Key::Left);
    m.press(Key::Up);
    EXPECT_EQ(ui.focused(), m.lw.level.pause.resume);
    // Return presses the focused button, here resume, so the level goes on without a tap or
    // Escape.
    m.press(Key::Return);
    EXPECT_EQ(m.screen(), "play");
    m.lw.seconds(1.0f);
    EXPECT_EQ(m.lw.level.wife.controls->transform().localPosition().x, laneBefore)
        << "no lane move was kept for after the pause";
    EXPECT_EQ(m.lw.errors(), std::vector<std::string>{});
}
