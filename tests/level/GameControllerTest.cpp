/*
 * Steps a loaded test level at 60 frames a second and checks the way from the intro video into
 * play, the timer, and the ways a level ends. A test loads a level with chosen intro lengths,
 * start slot, seed and player record, advances it with step or playIntro, then calls the
 * controller or switches the fader and reads the level's objects, the log or the analytics events.
 * Building the level comes before all of that, and the record has to be edited before the level is
 * built. Loops over level cases load again each time, so no case starts from another's end state.
 */
#include <string>
#include <vector>

#include "husband/AICube.h"
#include "husband/PropEnabler.h"
#include "level/LevelFader.h"
#include "level/VideoCanvasEnabler.h"
#include "platform/audio/SoundManager.h"
#include "platform/media/VideoPlayer.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "runner/PlayerCube.h"
#include "support/LevelFixture.h"
#include "track/DestinationPoint.h"
#include "track/Target.h"

using namespace testsupport;
using game::GameController;

namespace {

// Both suites share one fixture; the two names only group the results under the start and the end
// of a level.
struct LevelStart : LevelFixture {};
struct LevelEnd : LevelFixture {};

// Compares whole names, case included, and adds each match to the count as 0 or 1.
int analyticsEvents(rp::World& w, const std::string& name) {
    int n = 0;
    for (const auto& e : w.system<rp::AnalyticsSdk>().events()) n += e.event == name;
    return n;
}

// Collects the indices of the switched-on props in rising order, so a caller can compare the
// result directly with a list; a spot offering nothing gives an empty one.
std::vector<int> shownProps(const game::PropEnabler& spot) {
    std::vector<int> shown;
    for (size_t i = 0; i < spot.props.size(); ++i)
        if (spot.props[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
}

}  // namespace

TEST_F(LevelStart, TheFaderComesInAfterTheIntrosWholeSecondsAndAHalf) {
    struct Case {
        double intro;
        const char* line;
        // Counted from the load as (whole seconds of the intro + 0.5) * 60. Both 7.8 and 7.2 are
        // cut to 7, giving 7.5 s or frame 450; 10.0 gives 630, and 0.4 is cut to 0 and gives 30.
        int faderFrame;
    };
    const std::vector<Case> cases = {
        {7.8, "Double 7.8 Int 7", 450},
        {7.2, "Double 7.2 Int 7", 450},
        {10.0, "Double 10 Int 10", 630},
        {0.4, "Double 0.4 Int 0", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intro);
        load({{c.intro}});
        EXPECT_TRUE(world->log().contains(c.line));
        EXPECT_EQ(level.videoPlayer->clipLength(), c.intro);
        // Stopping one frame short and then taking a single step pins the exact frame: a fader
        // that is early fails the first checks, a late one fails the second.
        step(c.faderFrame - 1);
        EXPECT_FALSE(level.levelFader->activeSelf()) << "switched off by the video canvas at load";
        EXPECT_FALSE(level.playerCube->activeSelf() || level.aiCube->activeSelf());
        step();
        EXPECT_TRUE(level.levelFader->activeSelf());
        EXPECT_TRUE(level.playerCube->activeSelf() && level.aiCube->activeSelf())
            << "the fader brings both in";
        EXPECT_EQ(world->time().timeScale, 1.0f);
    }
}

TEST_F(LevelStart, APauseDuringTheIntroDelaysTheFaderAndHoldsTheTimer) {
    load({{7.8}});
    step(100);
    // Frames go on being counted at a time scale of 0 while the level's own time stands. The 90
    // paused frames therefore push the fader from frame 450 to 540.
    world->time().timeScale = 0.0f;
    std::string before = level.timeText->text;
    step(90);
    EXPECT_EQ(level.timeText->text, before) << "the timer stands still while paused";
    EXPECT_FALSE(level.levelFader->activeSelf());
    // The loop below gives up at frame 2000, so a fader that never comes fails the check instead
    // of hanging the run.
    world->time().timeScale = 1.0f;
    while (!level.levelFader->activeSelf() && frame() < 2000) step();
    EXPECT_EQ(frame(), 450 + 90);
}

TEST_F(LevelStart, TheDrawnSlotLaysOutTheRunnersTheIntroAndTheFreeTryProp) {
    // Two intros make two slots, and the second argument fixes the draw to slot 1. The free try is
    // put in the record before the level reads it.
    load({{7.8, 7.2}}, 1, 1, [](game::GameData& d) { d.freeTryPropIndex = 4; });
    EXPECT_EQ(controller().activePatch, 1);
    EXPECT_EQ(level.videoPlayer->clipName(), "intro_railway");
    // Positions may differ by rounding only. Rotations are compared by the absolute dot product
    // because a quaternion and its negative describe the same rotation.
    auto samePose = [](const rp::SceneObject& a, const rp::SceneObject& b) {
        return glm::distance(a.transform.position(), b.transform.position()) < 1e-4f &&
               std::abs(glm::dot(a.transform.rotation(), b.transform.rotation())) > 1 - 1e-5f;
    };
    EXPECT_TRUE(samePose(*level.playerCube, *level.startPlayer[1]));
    EXPECT_TRUE(samePose(*level.aiCube, *level.startAi[1]));
    // Without this, two slots with equal poses would let the checks above pass whichever slot had
    // been used.
    EXPECT_FALSE(samePose(*level.playerCube, *level.startPlayer[0])) << "the slots must differ for this test";
    // The player's path takes two components of the slot's target object, while the AI's path
    // below takes the object itself.
    EXPECT_EQ(level.playerPath->alignTarget.get(), level.targets[1]->get<game::DestinationPoint>());
    EXPECT_EQ(level.playerPath->target.get(), level.targets[1]->get<game::Target>());
    EXPECT_EQ(level.aiPath->target.get(), level.targets[1]);
    EXPECT_EQ(shownProps(*level.firstProps[1]), std::vector<int>{4});
    EXPECT_TRUE(level.firstProps[1]->particleEffect->activeSelf());
    EXPECT_TRUE(shownProps(*level.firstProps[0]).empty()) << "the other slot's spot is left alone";
}

TEST_F(LevelStart, WithOneSlotEveryLevelStartsInSlotZeroAndWithMoreEveryOneComesUp) {
    std::vector<int> drawn(3, 0);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // A slot of -1 leaves the draw to the seed. With one intro the only index is 0; with
        // three, the 40 seeds together have to reach 0, 1 and 2.
        load({{7.8}}, -1, seed);
        EXPECT_EQ(controller().activePatch, 0) << "seed " << seed;
        load({{7.8, 7.2, 6.5}}, -1, seed);
        ++rp::at(drawn, controller().activePatch);
    }
    for (int n : drawn) EXPECT_GT(n, 0) << "each of three slots is drawn";
}

TEST(LevelTimer, ShowsMinutesSecondsAndHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Hundredths are cut, not rounded: 3.996 s stays at 99 instead of becoming 100. Minutes do not
    // roll over into hours, so 6312.5 s is 105 * 60 + 12.5 and reads 105:12:50.
    const std::vector<Case> cases = {
        {0.0f, "00:00:00"},     {75.5f, "01:15:50"},    {600.25f, "10:00:25"}, {59.0f, "00:59:00"},
        {6000.0f, "100:00:00"}, {6312.5f, "105:12:50"}, {3.996f, "00:03:99"},  // never a hundredth of 100
    };
    for (const auto& c : cases) EXPECT_EQ(GameController::TimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(LevelStart, TheTimerRunsFromTheLoadUntilTheLevelEnds) {
    load();
    // 75 frames at 60 a second are 1.25 s. Had the timer gone on after GameOver, the 120 frames
    // further down would bring it to 00:03:25.
    step(75);
    EXPECT_EQ(level.timeText->text, "00:01:25");
    controller().GameOver();
    step(120);
    EXPECT_EQ(level.timeText->text, "00:01:25") << "an ended level's time stands";
}

TEST_F(LevelEnd, GameOverShowsOneFailureScreenAndSendsOneEvent) {
    struct Case {
        const char* road;
        bool endedBefore;  // a failure screen has ended the level already (the revival's road)
        int calls;
        int screens;
        int events;
    };
    // The first call ends the level, so a second one must add neither a screen nor an event. A
    // level that is already over gets nothing from its first call either.
    const std::vector<Case> cases = {
        {"too far behind, reported twice", false, 2, 1, 1},
        {"after the revival's own failure screen", true, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        load();
        // Attached after the load and before GameOver, so it counts how often the screen is shown,
        // which a look at its active state could not tell.
        auto& shown = level.failPanel->add<Activations>();
        step(30);
        controller().gameOver = c.endedBefore;
        for (int i = 0; i < c.calls; ++i) controller().GameOver();
        step();
        EXPECT_EQ(shown.count, c.screens);
        EXPECT_EQ(analyticsEvents(*world, "GameOver"), c.events);
        EXPECT_EQ(world->log().count("Game OVer"), c.events);
        EXPECT_TRUE(controller().gameOver);
    }
}

TEST_F(LevelEnd, TheEndingVideoBringsTheCompletionScreenThreeSecondsBeforeItsEnd) {
    struct Case {
        double ending;
        int completeFrame;  // after the catch
        int canvasOffFrame;
    };
    // The panel comes at (ending - 3) * 60 frames and the canvas goes 120 frames later: a 10 s
    // ending gives 420 and 540. For 3.0 and 2.5 the wait is 0 and -0.5 s, so both give 1 and 121.
    const std::vector<Case> cases = {
        {10.0, 420, 540},
        {3.0, 1, 121},  // a wait of zero or less lasts one frame
        {2.5, 1, 121},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        content::TestLevelOptions options;
        // Giving all five endings one length makes the timing independent of the environment
        // passed below.
        options.endingSeconds.assign(5, c.ending);
        load(options);
        playIntro();
        ASSERT_FALSE(level.videoCanvas->activeSelf()) << "the intro's canvas went with StartGame";
        controller().PlayVideoOnComplete(2);
        EXPECT_TRUE(world->log().contains("PlayerVideo"));
        EXPECT_EQ(level.videoPlayer->clipName(), "ending_park");
        EXPECT_TRUE(level.videoCanvas->activeSelf());
        // For the short endings this is step(0), so the panel is checked right after the call,
        // before a frame has run.
        step(c.completeFrame - 1);
        EXPECT_FALSE(level.completePanel->activeSelf());
        step();
        EXPECT_TRUE(level.completePanel->activeSelf());
        EXPECT_EQ(level.videoCanvasCanvas->sortingOrder, 0);
        step(c.canvasOffFrame - c.completeFrame - 1);
        EXPECT_TRUE(level.videoCanvas->activeSelf());
        step();
        EXPECT_FALSE(level.videoCanvas->activeSelf());
    }
}

TEST_F(LevelEnd, AnEnvironmentWithoutAnEndingOfItsOwnGetsTheStreets) {
    struct Case {
        int environment;
        const char* clip;
    };
    // Environments 5 and -1 lie on either side of the valid indices and fall back to the clip of
    // environment 0.
    for (const auto& c : std::vector<Case>{
             {0, "ending_street"}, {4, "ending_airport"}, {5, "ending_street"}, {-1, "ending_street"}}) {
        load();
        playIntro();
        controller().PlayVideoOnComplete(c.environment);
        EXPECT_EQ(level.videoPlayer->clipName(), c.clip) << c.environment;
    }
}

TEST_F(LevelEnd, CompleteEndsTheLevelWithTheCompletionScreen) {
    load();
    playIntro();
    controller().Complete();
    EXPECT_TRUE(controller().gameOver);
    EXPECT_TRUE(level.completePanel->activeSelf());
}

TEST_F(LevelEnd, AfterACatchTheFaderTakesBothRunnersOut) {
    load();
    playIntro();
    ASSERT_TRUE(level.playerCube->activeSelf() && level.aiCube->activeSelf());
    // The same fader serves both ends of a level; the purpose decides whether it brings the
    // runners in or takes them out, so it is set before the fader is switched on.
    level.canvasEnabler->purpose = game::VideoCanvasEnabler::Purpose::Complete;
    // The fader acts on being activated. It is switched off first so that the next line is a real
    // change of state.
    level.levelFader->setActive(false);
    level.levelFader->setActive(true);
    EXPECT_FALSE(level.playerCube->activeSelf() || level.aiCube->activeSelf());
}

TEST_F(LevelStart, StartGameSwapsTheCanvasesOnlyForTheIntro) {
    using Purpose = game::VideoCanvasEnabler::Purpose;
    struct Case {
        Purpose purpose;
        bool introCanvas;
        bool playCanvas;
    };
    // With the purpose Complete both canvases have to stay as the load left them: video on, play
    // off.
    for (const auto& c : std::vector<Case>{{Purpose::Start, false, true}, {Purpose::Complete, true, false}}) {
        load();
        step();
        level.canvasEnabler->purpose = c.purpose;
        level.fader->StartGame();
        EXPECT_EQ(level.videoCanvas->activeSelf(), c.introCanvas);
        EXPECT_EQ(level.playCanvas->activeSelf(), c.playCanvas);
    }
}

TEST_F(LevelStart, TheButtonClickPlaysOnlyWithSoundOn) {
    for (bool sound : {true, false}) {
        load({}, 0, 1, [&](game::GameData& d) { d.sound = sound; });
        step();
        controller().JustSound();
        auto* recorder = world->system<rp::SoundManager>().recorder();
        // An assert, because the next line goes through the pointer.
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->plays(rp::Channel::OneShot).size(), sound ? 1u : 0u) << "sound " << sound;
    }
}

TEST_F(LevelStart, TheControllerIsTheLevelsInstanceUntilQuit) {
    load();
    step();
    // The instance is tied to the running level: quitting clears it, so no pointer to a finished
    // controller is left behind.
    EXPECT_EQ(GameController::Instance(), &controller());
    world->quit();
    EXPECT_EQ(GameController::Instance(), nullptr);
}

TEST_F(LevelStart, TheFreeTryReplacesWhatTheSpotOfferedByItself) {
    open();
    content::dataContainer(*world).gameData.freeTryPropIndex = 5;
    // Slot 0's spot offers its one unlocked prop (the broom), slot 1's nothing; then
    // the controller draws slot 0.
    world->random().scriptInts({0, 0, 9, 0});
    level = content::buildTestLevel(*world);
    // Only index 5 may remain; a list of 0 and 5 would mean the spot's own offer was still
    // showing.
    EXPECT_EQ(shownProps(*level.firstProps[0]), std::vector<int>{5});
}
