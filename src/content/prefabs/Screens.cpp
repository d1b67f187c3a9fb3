/*
 * Builds the game's screens, one canvas each: the video, the fader, the play overlay, pause,
 * settings, revival, the two results and loading. A builder lays out the widgets, adds the game
 * component that runs the screen and gives that component pointers to the widgets it works on. The
 * returned struct hands the main pointers to the caller. Only the settings switches are bound
 * here; the other buttons are left for the caller to bind. The video canvas is returned switched
 * on, the others switched off. Canvas orders come from the tunables, by default from 0 for play up
 * to 60 for loading.
 */
#include "content/prefabs/Screens.h"

#include <string>

#include "content/audio/SoundBank.h"
#include "content/prefabs/EndingCue.h"
#include "content/prefabs/FadeCurtain.h"
#include "content/prefabs/LoadingMusic.h"
#include "content/prefabs/Props.h"
#include "content/prefabs/UiKit.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "data/GameData.h"
#include "husband/ThrownBtnEnable.h"
#include "level/CompletePanel.h"
#include "level/FailPanel.h"
#include "level/GamePlayPanel.h"
#include "level/LevelFader.h"
#include "level/LoadingBar.h"
#include "level/LoadingScreen.h"
#include "level/PausePanel.h"
#include "level/RevivalPanel.h"
#include "level/VideoCanvasEnabler.h"
#include "menu/ArgumentCall.h"
#include "menu/ReducedShakeSwitch.h"
#include "menu/SettingPanel.h"
#include "platform/core/World.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace content {

using ui::Place;
using Align = rp::TextLabel::Align;

namespace {

const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kMiddle{0.5f, 0.5f};

// A framed panel in the middle of the screen over a dimmed game.
rp::SceneObject& dialog(rp::World& w, rp::SceneObject& screen, glm::vec2 size, const ScreenTunables& t) {
    // The dimming layer is made before the panel so that the panel lies over it. Both are children
    // of the screen, but only the panel is returned, so what callers add moves with the panel.
    ui::backdrop(w, screen, "Dim", t.dim);
    auto& panel = ui::image(w, screen, "Panel", {kMiddle, kMiddle, {0, 0}, size}, t.panel);
    return panel.object();
}

}  // namespace

// The player and the ending cue both work on this one canvas: the player draws to it and the cue
// holds its enabler, so the enabler has to exist before the cue is wired.
VideoScreen buildVideoCanvas(rp::World& w, const ScreenTunables& t) {
    VideoScreen v;
    v.canvas = &ui::canvas(w, "Video Canvas", t.videoOrder);
    v.player = &v.canvas->add<rp::VideoPlayer>();
    v.player->targetCanvas = v.canvas;
    v.enabler = &v.canvas->add<game::VideoCanvasEnabler>();
    v.enabler->purpose = game::VideoCanvasEnabler::Purpose::Start;
    v.endingCue = &v.canvas->add<EndingCue>();
    v.endingCue->canvasEnabler = v.enabler;
    return v;
}

// The fader and the curtain sit on the same object and meet only through the curtain's `onClosed`
// event.
FaderScreen buildLevelFader(rp::World& w, const ScreenTunables& t) {
    FaderScreen f;
    f.object = &ui::canvas(w, "Level Fader", t.faderOrder);
    auto& group = f.object->add<rp::CanvasGroup>();
    // The backdrop below is fully black, so the group's alpha alone sets how dark the screen is;
    // at 0 nothing shows.
    group.alpha = 0.0f;
    group.interactable = false;
    // Together with `raycastTarget` off on the backdrop, this lets presses through to the screens
    // underneath even while the curtain is drawn.
    group.blocksRaycasts = false;
    ui::backdrop(w, *f.object, "Curtain", {0, 0, 0, 1}).raycastTarget = false;
    f.fader = &f.object->add<game::LevelFader>();
    f.curtain = &f.object->add<FadeCurtain>();
    f.curtain->curtain = &group;
    f.curtain->closeSeconds = t.curtainCloses;
    f.curtain->openSeconds = t.curtainOpens;
    // Bound by name, so "StartGame" has to match the name the fader exposes. It runs once the
    // curtain has closed, which hides the change to play.
    f.curtain->onClosed.add(f.fader, "StartGame");
    f.object->setActive(false);
    return f;
}

// The timer, coin and diamond texts here are only starting values. The panel is given the two
// counters, while the timer label goes out in the struct for the caller to drive.
PlayOverlay buildPlayOverlay(rp::World& w, const ScreenTunables& t) {
    PlayOverlay p;
    p.canvas = &ui::canvas(w, "Play Canvas", t.playOrder);
    rp::SceneObject& c = *p.canvas;
    p.timer = &ui::label(w, c, "Timer", "00:00:00", {kTop, kTop, {0, -60}, {460, 100}}, 72, t.text);
    const glm::vec2 topLeft{0, 1};
    ui::image(w, c, "Coin Icon", {topLeft, {0, 1}, {50, -60}, {80, 80}}, t.gold);
    p.coins =
        &ui::label(w, c, "Coins", "0", {topLeft, {0, 1}, {150, -60}, {360, 80}}, 64, t.text, Align::Left);
    ui::image(w, c, "Diamond Icon", {topLeft, {0, 1}, {58, -165}, {64, 64}}, {0.35f, 0.85f, 1.0f, 1.0f});
    p.diamonds =
        &ui::label(w, c, "Diamonds", "0", {topLeft, {0, 1}, {150, -155}, {360, 80}}, 56, t.text, Align::Left);
    p.pause = &ui::button(w, c, "Pause Button", "II", {{1, 1}, {1, 1}, {-40, -40}, {140, 140}}, t.panel, 64);

    p.throwButton = &ui::button(w, c, "Throw Button", "", {{1, 0}, {1, 0}, {-50, 260}, {240, 240}}, t.reward);
    auto& throwObject = p.throwButton->object();
    p.throwIcons = &throwObject.add<game::ThrownBtnEnable>();
    // Icons are pushed in prop order, so `props[i]` is the icon of prop i; keep the two in step.
    // They all lie on the same spot in the middle of the button and start hidden, so no more than
    // one should be shown at a time.
    for (int i = 0; i < game::Prop::kPropCount; ++i) {
        auto& icon = ui::label(w, throwObject, std::string(propLabel(i)) + " Icon", propLabel(i),
                               {kMiddle, kMiddle, {0, 0}, {230, 90}}, 40, t.text);
        icon.object().setActive(false);
        p.throwIcons->props.push_back(&icon.object());
    }
    throwObject.setActive(false);

    p.panel = &c.add<game::GamePlayPanel>();
    p.panel->coin = p.coins;
    p.panel->diamond = p.diamonds;
    c.setActive(false);
    return p;
}

// The four buttons are spaced 160 apart and are 130 high, which leaves a gap of 30 between
// neighbours.
PauseScreen buildPauseScreen(rp::World& w, const ScreenTunables& t) {
    PauseScreen s;
    s.object = &ui::canvas(w, "Pause Panel", t.pauseOrder);
    auto& panel = dialog(w, *s.object, {860, 1160}, t);
    ui::label(w, panel, "Title", "Paused", {kTop, kTop, {0, -70}, {760, 130}}, 96, t.text);
    s.time = &ui::label(w, panel, "Time", "00:00:00", {kTop, kTop, {0, -220}, {760, 100}}, 64, t.gold);
    s.resume = &ui::button(w, panel, "Resume", "Resume", {kMiddle, kMiddle, {0, 60}, {620, 130}}, t.button);
    s.settings =
        &ui::button(w, panel, "Settings", "Settings", {kMiddle, kMiddle, {0, -100}, {620, 130}}, t.panel);
    s.playAgain =
        &ui::button(w, panel, "Play Again", "Play again", {kMiddle, kMiddle, {0, -260}, {620, 130}}, t.panel);
    s.menu = &ui::button(w, panel, "Menu", "Main menu", {kMiddle, kMiddle, {0, -420}, {620, 130}}, t.panel);
    s.panel = &s.object->add<game::PausePanel>();
    // The panel's `score` is the time label: the run is scored by its time. The result screens use
    // the same pairing.
    s.panel->score = s.time;
    s.panel->timeBeforeEvents = t.pauseEventsAfter;
    s.object->setActive(false);
    return s;
}

// The panel component is added before the first switch is laid out, because each switch looks its
// component up on the canvas and fills in that component's button references.
SettingsScreen buildSettingsScreen(rp::World& w, const ScreenTunables& t) {
    SettingsScreen s;
    s.object = &ui::canvas(w, "Setting Panel", t.settingsOrder);
    auto& panel = dialog(w, *s.object, {860, 860}, t);
    ui::label(w, panel, "Title", "Settings", {kTop, kTop, {0, -70}, {760, 130}}, 96, t.text);
    s.panel = &s.object->add<game::SettingPanel>();
    // Each switch shows its state; pressing it turns it the other way.
    auto pair = [&]<class Switch>(const std::string& name, float y, void (Switch::*op)(int),
                                  rp::Ref<rp::SceneObject>& on, rp::Ref<rp::SceneObject>& off) {
        ui::label(w, panel, name + " Label", name, {kMiddle, kMiddle, {-170, y}, {320, 100}}, 60, t.text,
                  Align::Left);
        // Both buttons of a switch share one position, so its component has to show just the one
        // that matches the current state.
        for (int state : {1, 0}) {
            auto& b = ui::button(w, panel, name + (state ? " On" : " Off"), state ? "On" : "Off",
                                 {kMiddle, kMiddle, {200, y}, {260, 120}}, state ? t.button : t.panel);
            auto& call = b.object().add<game::ArgumentCall<Switch>>();
            // Finds the component by type, so it must already be on the canvas when `pair` is
            // called.
            call.target = s.object->get<Switch>();
            call.operation = op;
            // The button passes the state it leads to, not the one it shows: "Sound On" has state
            // 1 and calls Sound(0), while "Sound Off" calls Sound(1).
            call.argument = 1 - state;
            ui::bind(b, call, "Call");
            (state ? on : off) = &b.object();
        }
    };
    pair("Sound", 170, &game::SettingPanel::Sound, s.panel->soundOnBtn, s.panel->soundOffBtn);
    pair("Music", 20, &game::SettingPanel::Music, s.panel->musicOnBtn, s.panel->musicOffBtn);
    // Has to come before the "Less shake" pair, which looks this component up and writes to its
    // `onBtn` and `offBtn`.
    s.shake = &s.object->add<game::ReducedShakeSwitch>();
    pair("Less shake", -130, &game::ReducedShakeSwitch::ReducedShake, s.shake->onBtn, s.shake->offBtn);
    s.back = &ui::button(w, panel, "Back", "Back to the run", {{0.5f, 0}, {0.5f, 0}, {0, 80}, {620, 140}},
                         t.button);
    s.object->setActive(false);
    return s;
}

RevivalScreen buildRevivalScreen(rp::World& w, const ScreenTunables& t) {
    RevivalScreen s;
    s.object = &ui::canvas(w, "Revival Panel", t.revivalOrder);
    auto& panel = dialog(w, *s.object, {900, 1100}, t);
    ui::label(w, panel, "Title", "Get back up?", {kTop, kTop, {0, -80}, {800, 130}}, 88, t.text);
    // The starting text matches the default `timeForRevival` of 3; change them together.
    auto& count = ui::label(w, panel, "Count", "3", {kMiddle, kMiddle, {0, 170}, {400, 260}}, 200, t.gold);
    ui::image(w, panel, "Bar Back", {kMiddle, kMiddle, {0, -30}, {700, 50}}, {1, 1, 1, 0.15f});
    auto& bar = ui::image(w, panel, "Bar", {kMiddle, kMiddle, {0, -30}, {700, 50}}, t.reward);
    // Makes the image draw by its fill amount, which is how the bar can empty from `startValue` 1
    // to `endValue` 0 without being resized.
    bar.filled = true;
    s.revive = &ui::button(w, panel, "Revive", "Revive (watch a video)",
                           {kMiddle, kMiddle, {0, -250}, {720, 160}}, t.reward);
    s.panel = &s.object->add<game::RevivalPanel>();
    s.panel->revivalBar = &bar;
    s.panel->timeText = &count;
    s.panel->timeForRevival = t.timeForRevival;
    s.panel->lerpDuration = t.revivalBarSeconds;
    s.panel->startValue = t.revivalBarStart;
    s.panel->endValue = t.revivalBarEnd;
    s.object->setActive(false);
    return s;
}

namespace {

// Shared by both endings. `complete` adds the coin total and the double reward button and picks
// which panel component runs the screen, so exactly one of `s.complete` and `s.fail` is set. After
// a failure `coins` and `doubleReward` stay null, and callers must not use them.
ResultScreen resultScreen(rp::World& w, const std::string& name, const std::string& title, bool complete,
                          const ScreenTunables& t) {
    ResultScreen s;
    s.object = &ui::canvas(w, name, t.resultOrder);
    s.group = &s.object->add<rp::CanvasGroup>();
    s.group->alpha = 0.0f;  // faded in by the screen
    auto& panel = dialog(w, *s.object, {900, 1240}, t);
    ui::label(w, panel, "Title", title, {kTop, kTop, {0, -80}, {820, 140}}, 100, complete ? t.gold : t.text);
    ui::label(w, panel, "Time Caption", "Time", {kTop, kTop, {0, -250}, {700, 70}}, 44, t.text);
    s.time = &ui::label(w, panel, "Time", "00:00:00", {kTop, kTop, {0, -330}, {700, 110}}, 80, t.text);
    if (complete) {
        ui::label(w, panel, "Coins Caption", "Coins", {kTop, kTop, {0, -470}, {700, 70}}, 44, t.text);
        s.coins = &ui::label(w, panel, "Coins", "0", {kTop, kTop, {0, -550}, {700, 110}}, 80, t.gold);
    }
    // The buttons share one parent so that a single switch brings them all up. The row is 420 high
    // and its three buttons take 360, leaving 60 for gaps and margin; a failure leaves the top
    // place empty.
    auto& row = w.create("Buttons", &panel);
    ui::place(row, {{0.5f, 0}, {0.5f, 0}, {0, 60}, {820, 420}});
    s.buttons = &row;
    if (complete)
        s.doubleReward = &ui::button(w, row, "Double Coins", "Double coins (video)",
                                     {kTop, kTop, {0, 0}, {720, 120}}, t.reward);
    s.playAgain =
        &ui::button(w, row, "Play Again", "Play again", {kMiddle, kMiddle, {0, 0}, {720, 120}}, t.button);
    s.menu = &ui::button(w, row, "Menu", "Main menu", {{0.5f, 0}, {0.5f, 0}, {0, 10}, {720, 120}}, t.panel);
    // Hidden apart from the screen itself, so the result can be read for `resultEventsAfter`
    // seconds before anything can be pressed.
    row.setActive(false);
    if (complete) {
        s.complete = &s.object->add<game::CompletePanel>();
        s.complete->timetoComplete = s.time;
        s.complete->coins = s.coins;
        s.complete->timeBeforeEvents = t.resultEventsAfter;
        // Relies on the button made above under the same `complete` condition; without it this
        // would dereference null.
        s.complete->videoBtn = &s.doubleReward->object();
    } else {
        s.fail = &s.object->add<game::FailPanel>();
        s.fail->score = s.time;
        s.fail->timeBeforeEvents = t.resultEventsAfter;
    }
    s.object->setActive(false);
    return s;
}

}  // namespace

ResultScreen buildCompleteScreen(rp::World& w, const ScreenTunables& t) {
    return resultScreen(w, "Complete Panel", "Caught him!", true, t);
}

ResultScreen buildFailScreen(rp::World& w, const ScreenTunables& t) {
    return resultScreen(w, "Fail Panel", "He got away!", false, t);
}

// `sceneIndex` is only stored on the screen component, which does the loading. `bar` in the result
// stays null unless `percentBar` is set.
LoadingView buildLoadingView(rp::World& w, const std::string& name, int sceneIndex, bool percentBar,
                             const ScreenTunables& t) {
    LoadingView v;
    v.object = &ui::canvas(w, name, t.loadingOrder);
    ui::backdrop(w, *v.object, "Backdrop", {0.1f, 0.1f, 0.15f, 1});
    ui::label(w, *v.object, "Title", "Rolling Pin Run", {kMiddle, kMiddle, {0, 300}, {1000, 180}}, 110,
              t.gold);
    ui::label(w, *v.object, "Loading", "Loading...", {kMiddle, kMiddle, {0, -260}, {800, 90}}, 52, t.text);
    // One placement for both images, so the fill covers its background exactly; the background is
    // made first to lie underneath.
    const Place barAt{{0.5f, 0.3f}, kMiddle, {0, 0}, {800, 40}};
    ui::image(w, *v.object, "Bar Back", barAt, {1, 1, 1, 0.15f});
    auto& fill = ui::image(w, *v.object, "Bar", barAt, t.button);
    fill.filled = true;
    // Starts empty, since a filled image should show no progress before loading has begun.
    fill.setFillAmount(0.0f);
    v.screen = &v.object->add<game::LoadingScreen>();
    v.screen->fillBar = &fill;
    v.screen->sceneIndex = sceneIndex;
    auto& tune = v.object->add<LoadingMusic>();
    tune.dataContainer = &dataContainer(w);
    tune.music = soundBank().loadingMusic;
    // The second bar has its own image and component, so it moves independently of the main fill
    // bar.
    if (percentBar) {
        const Place smallBar{{0.5f, 0.24f}, kMiddle, {0, 0}, {500, 20}};
        auto& steps = ui::image(w, *v.object, "Steps", smallBar, t.reward);
        steps.filled = true;
        steps.setFillAmount(0.0f);
        auto& percent =
            ui::label(w, *v.object, "Percent", "00%", {{0.5f, 0.24f}, kMiddle, {0, -60}, {300, 70}}, 44);
        v.bar = &v.object->add<game::LoadingBar>();
        v.bar->barFill = &steps;
        v.bar->value = &percent;
    }
    // Must be off by the time it is returned: being switched on is what starts the load, so the
    // caller chooses the moment by activating it.
    v.object->setActive(false);
    return v;
}

}  // namespace content
