/*
 * Connects the objects of a level that is already laid out: it fills in their references to one
 * another, adds the small components that sit on buttons and screens, and binds the presses.
 * wireLevel is the way in and runs one step for each area, from the level controller to the keys.
 * The steps share the Level struct and follow its pointers without testing them, so layOutLevel
 * has to fill it first. Some buttons are bound in several steps, so the order of the steps is also
 * the order of those bindings.
 */
#include "content/audio/SoundBank.h"
#include "content/cinematics/Cinematics.h"
#include "content/level/Level.h"
#include "content/prefabs/EndingCue.h"
#include "content/prefabs/ScreenSwitch.h"
#include "content/prefabs/StateSound.h"
#include "content/prefabs/UiKit.h"
#include "content/themes/EnvironmentTheme.h"
#include "data/DataContainer.h"
#include "husband/HusbandCatcher.h"
#include "husband/PropEnabler.h"
#include "husband/ThrownBtnEnable.h"
#include "level/AutoPause.h"
#include "level/CompletePanel.h"
#include "level/FailPanel.h"
#include "level/GameController.h"
#include "level/GameManager.h"
#include "level/GamePlayPanel.h"
#include "level/LevelEscape.h"
#include "level/LevelFader.h"
#include "level/LoadingScreen.h"
#include "level/PausePanel.h"
#include "level/RevivalPanel.h"
#include "level/VideoCanvasEnabler.h"
#include "menu/ReducedShakeSwitch.h"
#include "menu/SettingPanel.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "runner/CollectableCollector.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "services/AdBreaks.h"
#include "services/AdInitializer.h"
#include "services/AdsManagerScriptable.h"
#include "services/FireBaseEventGetter.h"
#include "services/RewardedButton.h"

namespace content {

namespace {

// A button that shows (or hides) an object, with the level's click first.
void switches(rp::Button& b, game::GameController& level, rp::SceneObject& target, bool show,
              bool click = true) {
    // The click is bound before the switch. The settings' back button passes false for it, because
    // its CloseBtn binding belongs to a panel that holds a click clip of its own.
    if (click) ui::bind(b, level, "JustSound");
    // A new ScreenSwitch is added to the button's own object on every call, so one button can
    // carry several, each with its own target.
    auto& s = b.object().add<ScreenSwitch>();
    s.target = &target;
    ui::bind(b, s, show ? "Show" : "Hide");
}

// The level controller's start slots, clips, runners, screens and sounds; every prop spot
// reports to it.
void wireController(Level& level, const LevelOptions& o, game::DataContainer& data) {
    // Reads the runners, screens and track straight from the level, so it needs buildTrack's start
    // patches in the same order as slotEnvironments.
    game::GameController& gc = *level.controller;
    game::FireBaseEventGetter& fireBase = *level.fireBase;
    const SoundBank& sounds = soundBank();
    const int slots = static_cast<int>(o.track.slotEnvironments.size());
    // The five lists grow in step: index i means the same start slot in the clips, both start
    // places, the targets and the first props. With the default environments 0, 2 and 4 each list
    // gains three entries.
    for (int i = 0; i < slots; ++i) {
        const BuiltPatch& start = level.track.starts[size_t(i)];
        gc.videoClips.push_back(introClip(i));
        gc.start_Player.push_back(start.wifeStart);
        gc.start_Ai.push_back(start.husbandStart);
        gc.targets.push_back(start.first.object);
        // A start patch is taken to have its first props, with no test here. The loop over both
        // patch lists further down does test, since it also meets patches that may have none.
        gc.firstProps.push_back(&start.firstProps->object());
    }
    // The ending clips go by environment, not by start slot, so this list has kEnvironmentCount
    // entries even when there are fewer slots.
    for (int e = 0; e < kEnvironmentCount; ++e) gc.videoClipsEnds.push_back(endingClip(e));
    gc.dataContainer = &data;
    gc.playerCube = level.wife.root;
    gc.aiCube = level.husband.root;
    gc.throwingTarget = level.husband.throwingTarget;
    gc.compeletePanel = level.complete.object;
    // Both fail references lead to the one fail screen, so a change to that screen shows in either
    // case.
    gc.failPanel = level.fail.object;
    gc.failPanel_Distance = level.fail.object;
    gc.pausePanel = level.pause.object;
    gc.settingPanel = level.settings.object;
    gc.levelFader = level.fader.object;
    gc.videoCanvas = level.video.canvas;
    gc.canvasEnabler = level.video.enabler;
    // The limit comes from the same tunables the wife was built with, so one number serves both
    // her and the controller.
    gc.maxDistanceBetweenPlayerAndAI = o.wife.maxDistanceFromHusband;
    gc.timeText = level.overlay.timer;
    gc.videoPlayer = level.video.player;
    gc.btnSound = sounds.click;
    gc.fireBase = &fireBase;

    for (auto* set : {&level.track.starts, &level.track.patches})
        for (BuiltPatch& p : *set) {
            // Start patches and placed patches alike need this reference; a patch list added to
            // the track later has to join the loop.
            p.propSpot->gameController = &gc;
            if (p.firstProps) p.firstProps->gameController = &gc;
        }
}

// The intro, the fader and the ending.
void wireIntro(Level& level) {
    game::GameController& gc = *level.controller;
    // The enabler and the fader point at each other: the enabler holds the fader's object, and the
    // fader holds the enabler and its canvas.
    game::VideoCanvasEnabler& enabler = *level.video.enabler;
    enabler.gameController = &gc;
    enabler.videoPlayer = level.video.player;
    enabler.levelFader = level.fader.object;
    enabler.completePanel = level.complete.object;
    game::LevelFader& fader = *level.fader.fader;
    fader.aiCube = level.husband.root;
    fader.playerCube = level.wife.root;
    fader.playCanvas = level.overlay.canvas;
    fader.canvas = level.video.canvas;
    fader.canvasEnabler = level.video.enabler;
    // After a catch the fader takes both runners out at once, as the ending starts.
    auto& faderOn = level.video.canvas->add<ScreenSwitch>();
    faderOn.target = level.fader.object;
    level.video.endingCue->onEnding.add(&faderOn, "Show");
}

// The runners' references to the level.
void wireRunners(Level& level) {
    game::GameController& gc = *level.controller;
    game::FireBaseEventGetter& fireBase = *level.fireBase;
    const SoundBank& sounds = soundBank();
    game::NavPlayerController& controls = *level.wife.controls;
    controls.gameManager = level.gameManager;
    controls.gameController = &gc;
    // The controls get the throw button's object, while wireOverlay binds that button's press back
    // to the controls' Throw. The two halves belong together.
    controls.throwBtn = &level.overlay.throwButton->object();
    game::PlayerTriggerHandler& damage = *level.wife.damage;
    damage.fireBase = &fireBase;
    // The other half of this link is in wireRevival, where the revival panel gets this same
    // handler as its playerTrigger.
    damage.revivalPanel = level.revival.object;
    level.wife.collector->gameManager = level.gameManager;
    // A hit is heard as well as felt.
    level.wife.animator->addHook("Hit", std::make_shared<StateSound>(*level.gameManager, sounds.hit));
    level.wife.catcher->fireBase = &fireBase;
}

// The play overlay.
void wireOverlay(Level& level) {
    game::GameController& gc = *level.controller;
    const SoundBank& sounds = soundBank();
    game::NavPlayerController& controls = *level.wife.controls;
    // The manager and the overlay panel hold each other, so replacing one of them means setting
    // both lines.
    level.gameManager->gamePlay = level.overlay.panel;
    level.overlay.panel->gameManager = level.gameManager;
    level.overlay.panel->gM = sounds.levelMusic;
    game::ThrownBtnEnable& icons = *level.overlay.throwIcons;
    icons.playerController = &controls;
    // The order of the wife's propsInHand is kept, so an index means the same prop for the icons
    // as it does in her hand.
    for (auto* held : level.wife.propsInHand) icons.propsInHand.push_back(held);
    ui::bind(*level.overlay.throwButton, controls, "Throw");
    switches(*level.overlay.pause, gc, *level.pause.object, true);
}

// Pause and settings.
void wirePauseAndSettings(Level& level, game::DataContainer& data) {
    game::GameController& gc = *level.controller;
    const SoundBank& sounds = soundBank();
    level.pause.panel->gameController = &gc;
    switches(*level.pause.resume, gc, *level.pause.object, false);
    switches(*level.pause.settings, gc, *level.settings.object, true);
    // Neither this button nor the menu one loads a scene itself. Each shows a loading screen,
    // which was given its scene index when it was laid out.
    switches(*level.pause.playAgain, gc, *level.loading.object, true);
    switches(*level.pause.menu, gc, *level.menuLoading.object, true);
    game::SettingPanel& settings = *level.settings.panel;
    settings.dataContainer = &data;
    settings.btnclick = sounds.click;
    settings.bGM = sounds.levelMusic;
    level.settings.shake->dataContainer = &data;
    level.settings.shake->btnclick = sounds.click;
    // The switches freeze play while they are open and let it go when they close, so
    // closing them closes the pause screen under them too.
    ui::bind(*level.settings.back, settings, "CloseBtn");
    switches(*level.settings.back, gc, *level.pause.object, false, false);
}

// The revival.
void wireRevival(Level& level, game::DataContainer& data, game::AdsManagerScriptable& ads) {
    game::GameController& gc = *level.controller;
    game::PlayerTriggerHandler& damage = *level.wife.damage;
    game::RevivalPanel& revival = *level.revival.panel;
    // The panel holds both ways on from a hit: the fail screen, and the damage handler with the
    // wife's path for carrying on.
    revival.failPanel = level.fail.object;
    revival.playerTrigger = &damage;
    revival.playerCube = level.wife.path;
    revival.adsManager = &ads;
    revival.dataContainer = &data;
    // The click is bound first, then the revival itself. wireRewardedButtons later adds the
    // component that watches for a video to this same button.
    ui::bind(*level.revival.revive, gc, "JustSound");
    ui::bind(*level.revival.revive, revival, "Revival");
}

// The results: their buttons come up with their events.
void wireResults(Level& level, game::DataContainer& data, game::AdsManagerScriptable& ads) {
    game::GameController& gc = *level.controller;
    game::CompletePanel& complete = *level.complete.complete;
    complete.dataContainer = &data;
    complete.adsManager = &ads;
    complete.gameController = &gc;
    complete.gameManager = level.gameManager;
    // The switch sits on the result screen and targets its group of buttons, so the screen's own
    // eventOnEnable is what brings them up.
    auto& completeButtons = level.complete.object->add<ScreenSwitch>();
    completeButtons.target = level.complete.buttons;
    complete.eventOnEnable.add(&completeButtons, "Show");
    ui::bind(*level.complete.doubleReward, gc, "JustSound");
    ui::bind(*level.complete.doubleReward, complete, "DoubleReward");
    switches(*level.complete.playAgain, gc, *level.loading.object, true);
    switches(*level.complete.menu, gc, *level.menuLoading.object, true);

    game::FailPanel& fail = *level.fail.fail;
    fail.dataContainer = &data;
    fail.gameController = &gc;
    auto& failButtons = level.fail.object->add<ScreenSwitch>();
    failButtons.target = level.fail.buttons;
    fail.eventOnEnable.add(&failButtons, "Show");
    switches(*level.fail.playAgain, gc, *level.loading.object, true);
    switches(*level.fail.menu, gc, *level.menuLoading.object, true);
    // The index is below 0 when the options name no menu scene and the scene list has no "menu".
    // The three menu buttons are then hidden; with menuScene at 2, say, they stay. Their bindings
    // remain either way, so the pointers handed on to the later steps are still good.
    if (level.menuLoading.screen->sceneIndex < 0)
        for (rp::Button* b : {level.pause.menu, level.complete.menu, level.fail.menu})
            b->object().setActive(false);
}

// The revival and the double reward wait for a video: without one they say so, disabled.
void wireRewardedButtons(Level& level, game::AdsManagerScriptable& ads) {
    for (rp::Button* b : {level.revival.revive, level.complete.doubleReward}) {
        // This comes on top of the bindings made in wireRevival and wireResults and replaces none
        // of them.
        auto& offer = b->object().add<game::RewardedButton>();
        offer.button = b;
        offer.adsManager = &ads;
    }
}

// Leaving a result screen is the moment for an interstitial, now and then.
void wireAdBreaks(rp::World& w, Level& level, game::AdsManagerScriptable& ads) {
    // Both result screens get this one asset, so whatever it keeps is shared between a win and a
    // loss.
    auto& breaks = w.asset<game::AdBreaks>("AdBreaks");
    for (const ResultScreen* result : {&level.complete, &level.fail}) {
        auto& adBreak = result->object->add<game::ResultAdBreak>();
        adBreak.adsManager = &ads;
        adBreak.breaks = &breaks;
        // LeaveResult is bound after the click and the loading screen's Show, which wireResults
        // put on the same buttons. The double reward button is left out, as it does not leave the
        // screen.
        for (rp::Button* b : {result->playAgain, result->menu}) ui::bind(*b, adBreak, "LeaveResult");
    }
}

void wireKeys(rp::World& w, Level& level) {
    game::GameController& gc = *level.controller;
    // The screens that stop play are walked with the arrows or a d-pad; while one is
    // shown the keys are theirs, and the wife's controls hear none of them.
    for (rp::SceneObject* screen :
         {level.pause.object, level.settings.object, level.revival.object, level.complete.object,
          level.fail.object, level.loading.object, level.menuLoading.object})
        screen->get<rp::Canvas>()->navigable = true;

    // Escape (back), and the pause when the window loses the focus.
    auto& keys = w.create("Level Keys");
    // Escape and the automatic pause get the same three references, so both judge from the same
    // screens whether play is running.
    const game::PlayScreens screens{&gc, level.overlay.pause, level.revival.object};
    auto& escape = keys.add<game::LevelEscape>();
    escape.screens = screens;
    escape.resumeButton = level.pause.resume;
    escape.settings = level.settings.panel;
    // These are handed over even when there is no menu scene; in that case wireResults has already
    // switched both buttons off.
    escape.resultMenuButtons = {level.complete.menu, level.fail.menu};
    escape.loadingScreens = {level.loading.object, level.menuLoading.object};
    keys.add<game::AutoPause>().screens = screens;
}

}  // namespace

void wireLevel(rp::World& w, Level& level, const LevelOptions& o, game::DataContainer& data,
               game::AdsManagerScriptable& ads) {
    level.adInitializer->adsManager = &ads;
    level.gameManager->dataContainer = &data;
    wireController(level, o, data);
    wireIntro(level);
    wireRunners(level);
    wireOverlay(level);
    wirePauseAndSettings(level, data);
    wireRevival(level, data, ads);
    wireResults(level, data, ads);
    wireRewardedButtons(level, ads);
    // Has to follow wireResults, or leaving a result would be bound ahead of the click and the
    // loading screen.
    wireAdBreaks(w, level, ads);
    wireKeys(w, level);
}

}  // namespace content
