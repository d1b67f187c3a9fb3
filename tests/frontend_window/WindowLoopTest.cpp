/*
 * Plays the window loop on the fixture's fake clock and checks its pacing, remembered window
 * state, input hand-over, start-up order and sound. Tests mostly act from the callback after a
 * drawn frame, so an event pushed or a clock jump made there in frame n takes effect in frame n +
 * 1. Frames count from 1 but stepsInFrame from 0, so index 10 is frame 11. play() replaces
 * beforeStep and onFrame: a test that needs work before a step sets eachStep, and one with its own
 * onFrame calls runWindowed() directly.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "frontend/RememberedWindow.h"
#include "frontend/SdlMixerAudio.h"
#include "platform/audio/SoundManager.h"
#include "platform/input/HandOverInput.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/PreferenceStore.h"

using namespace rp;
using windowloop::WindowFixture;

namespace {
int sum(const std::vector<int>& v, size_t from = 0) {
    int n = 0;
    for (size_t i = from; i < v.size(); ++i) n += v[i];
    return n;
}
}  // namespace

TEST_F(WindowFixture, TheWorldStepsSixtyTimesASecondAtAnyFrameRate) {
    struct Case {
        double fps;
        // Bounds for every frame but the first: at 30 fps a frame spans two steps of 1/60 s, while
        // at 144 fps a step falls due only in some frames.
        int fewest, most;  // steps in one drawn frame
    };
    for (const Case& c : {Case{30, 2, 2}, Case{60, 1, 1}, Case{144, 0, 1}}) {
        SCOPED_TRACE(c.fps);
        // The rounds share one fixture and play() only appends, so the list is emptied to make
        // index 0 this round's first frame.
        stepsInFrame.clear();
        clock = 0;
        // Two seconds and the first frame, which starts the clock.
        ASSERT_EQ(play(c.fps, static_cast<int>(2 * c.fps) + 1), 0);
        // The first frame has no earlier time to measure from and steps nothing. At 30 fps the 61
        // frames therefore leave 60 intervals of two steps each, which makes the 120 below.
        EXPECT_EQ(stepsInFrame.front(), 0) << ::testing::PrintToString(stepsInFrame);
        EXPECT_EQ(sum(stepsInFrame), 120) << ::testing::PrintToString(stepsInFrame);
        for (size_t i = 1; i < stepsInFrame.size(); ++i) {
            EXPECT_GE(stepsInFrame[i], c.fewest);
            EXPECT_LE(stepsInFrame[i], c.most);
        }
    }
}

TEST_F(WindowFixture, AStalledFrameCatchesUpFiveStepsAndDropsTheRest) {
    ASSERT_EQ(play(60, 14,
                   [&](int frame) {
                       // The jump comes on top of the usual 1/60 s, so frame 11 finds about 181
                       // steps due.
                       if (frame == 10) clock += 3.0;  // a breakpoint, a window drag
                   }),
              0);
    EXPECT_EQ(stepsInFrame[10], 5);
    // A single step here shows that the rest of the three seconds was discarded rather than spread
    // over later frames.
    EXPECT_EQ(stepsInFrame[11], 1);
    EXPECT_EQ(stepsInFrame[12], 1);
}

// A run asked for N steps covers the play of N steps headless: the catch-up after a
// stall near its end stops at the Nth, or a recorded run would end past its record.
TEST_F(WindowFixture, ARunOfSomeStepsEndsAtTheLastEvenInAStallsCatchUp) {
    // Frame 1 steps nothing and frames 2 to 10 take one step each, which makes nine. After the
    // stall, frame 11 could take five but has only three left before the limit of 12.
    options.maxSteps = 12;
    ASSERT_EQ(play(60, 30,
                   [&](int frame) {
                       if (frame == 10) clock += 3.0;
                   }),
              0);
    EXPECT_EQ(sum(stepsInFrame), 12) << ::testing::PrintToString(stepsInFrame);
    EXPECT_EQ(world.time().frameCount, 12u);
    EXPECT_EQ(stepsInFrame.size(), 11u) << "the frame that reached the last step is drawn, and the run ends";
}

TEST_F(WindowFixture, AMinimisedWindowStepsNothingAndDoesNotCatchUpOnItsReturn) {
    int awayLooks = 0;
    bool away = false;
    std::vector<bool> focusLost;
    // This replaces the fixture's clock function, which play() leaves alone. The clock must move
    // by itself here, because no frame is drawn while the window is minimised and so nothing else
    // would advance it.
    options.now = [&] {
        // While minimised the loop sleeps on the events and looks at the clock; after
        // some twenty seconds of it the window is restored.
        if (away) {
            clock += 7.0;
            // Three looks of seven seconds make 21 seconds away. The restore event is pushed from
            // inside the clock call because the frame callback does not run during that time.
            if (++awayLooks == 3) {
                away = false;
                push(windowEvent(SDL_WINDOWEVENT_RESTORED));
            }
        }
        return clock;
    };
    // eachStep runs before the step, so it reads the input state left by the previous one.
    eachStep = [&](World& w) { focusLost.push_back(w.system<Input>().focusLost()); };
    ASSERT_EQ(play(60, 10,
                   [&](int frame) {
                       if (frame != 5) return;
                       push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
                       away = true;
                   }),
              0);
    EXPECT_EQ(awayLooks, 3);
    EXPECT_EQ(stepsInFrame[5], 0) << "the time away is not stepped";
    EXPECT_EQ(stepsInFrame[6], 1);
    // Frames 2 to 5 and 7 to 10 take one step each; frame 1 starts the clock and frame 6 is the
    // return.
    EXPECT_EQ(sum(stepsInFrame), 8);
    // Each entry is the input of the step before: the first step after the return saw
    // the window go, and only that one.
    ASSERT_EQ(focusLost.size(), 8u);
    EXPECT_EQ(std::count(focusLost.begin(), focusLost.end(), true), 1);
    // Four steps ran before the window went. The fifth is the first after the return, and what it
    // saw is read just before the sixth, at index 5.
    EXPECT_TRUE(focusLost[5]);
}

TEST_F(WindowFixture, LosingTheFocusIsSeenByTheGameForOneFrame) {
    std::vector<int> lostAt;
    ASSERT_EQ(play(60, 20,
                   [&](int frame) {
                       // The flag is read before the event is pushed, so frame 10 cannot report
                       // its own push and the loss is recorded at frame 11 alone.
                       if (world.system<Input>().focusLost()) lostAt.push_back(frame);
                       if (frame == 10) push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
                   }),
              0);
    EXPECT_EQ(lostAt, std::vector<int>{11});
}

TEST_F(WindowFixture, F11AndAltEnterSwitchFullscreenAndBackAndAreRemembered) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
    };
    // Each round switches on and off again, so the next one starts from a window outside
    // fullscreen in the same world.
    for (const Case& c : {Case{"F11", SDLK_F11, KMOD_NONE}, Case{"Alt+Enter", SDLK_RETURN, KMOD_LALT},
                          Case{"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT}}) {
        SCOPED_TRACE(c.name);
        std::vector<bool> states;
        std::vector<int> remembered;
        bool returnSeen = false;
        PreferenceStore& prefs = world.system<PreferenceStore>();
        ASSERT_EQ(play(60, 30,
                       [&](int frame) {
                           returnSeen = returnSeen || world.system<Input>().keyDown(Key::Return);
                           // The switch is checked five frames after each press, at frames 10 and
                           // 20, which leaves the loop time to handle the key events.
                           if (frame == 5 || frame == 15) pressKey(c.key, c.mod);
                           if (frame == 10 || frame == 20) {
                               states.push_back(fullscreen());
                               // The default of -1 is neither 0 nor 1, so a preference that was
                               // never written cannot pass for a remembered state.
                               remembered.push_back(prefs.getInt(RememberedWindow::fullscreenKey, -1));
                           }
                       }),
                  0);
        EXPECT_EQ(states, (std::vector<bool>{true, false}));
        EXPECT_EQ(remembered, (std::vector<int>{1, 0}));
        EXPECT_FALSE(returnSeen) << "the game does not get the Enter of Alt+Enter";
        EXPECT_EQ(prefs.getInt(RememberedWindow::widthKey), 108) << "the size outside fullscreen";
        EXPECT_EQ(prefs.getInt(RememberedWindow::heightKey), 192);
    }
}

TEST_F(WindowFixture, TheWindowOpensAsItWasLeftUnlessASizeIsAsked) {
    struct Case {
        const char* name;
        bool remembered;  // what was stored
        bool useRemembered;
        glm::ivec2 size;  // outside fullscreen
        bool fullscreen;
    };
    for (const Case& c : {Case{"nothing remembered", false, true, {108, 192}, false},
                          Case{"a remembered size", true, true, {216, 300}, false},
                          Case{"a size asked on the command line", true, false, {108, 192}, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one data folder, so what an earlier round stored is removed before the
        // new world is pointed at it.
        std::filesystem::remove(dir / "preferences.json");
        World fresh(1);
        useDataDir(fresh);
        if (c.remembered) RememberedWindow{{216, 300}, false}.write(fresh.system<PreferenceStore>());
        // With this off, the stored 216 by 300 is passed over and the window opens at the
        // fixture's 108 by 192.
        options.useRememberedSize = c.useRemembered;
        glm::ivec2 opened{0};
        options.onFrame = [&](World&, int) {
            SDL_GetWindowSize(window(), &opened.x, &opened.y);
            // One drawn frame is enough to read the size; returning false ends the run.
            return false;
        };
        ASSERT_EQ(runWindowed(fresh, options), 0);
        EXPECT_EQ(opened, c.size);
        fresh.quit();
    }
}

TEST_F(WindowFixture, ARememberedFullscreenOpensFullscreen) {
    RememberedWindow{{216, 300}, true}.write(world.system<PreferenceStore>());
    bool opened = false;
    options.onFrame = [&](World&, int) {
        opened = fullscreen();
        return false;
    };
    ASSERT_EQ(runWindowed(world, options), 0);
    EXPECT_TRUE(opened);
    // Read after the run, so this covers what the loop left in the store on closing as well as
    // what it opened with.
    RememberedWindow left = RememberedWindow::read(world.system<PreferenceStore>(), {});
    EXPECT_EQ(left.size, glm::ivec2(216, 300)) << "the desktop's size is not taken for the window's";
    EXPECT_TRUE(left.fullscreen);
}

// A stand-in holds Left for ever; the player's first key or click takes over.
TEST_F(WindowFixture, ThePlayersFirstKeyOrClickTakesOverFromTheStandIn) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
    };
    SDL_Event down{}, up{};
    down.type = SDL_MOUSEBUTTONDOWN;
    up.type = SDL_MOUSEBUTTONUP;
    for (SDL_Event* e : {&down, &up}) {
        e->button.button = SDL_BUTTON_LEFT;
        // The middle of the fixture's 108 by 192 window, so that the click lands within the game's
        // area.
        e->button.x = 54;
        e->button.y = 96;
    }
    const Case cases[] = {
        {"a key", {keyEvent(SDL_KEYDOWN, SDLK_UP), keyEvent(SDL_KEYUP, SDLK_UP)}},
        {"a click", {down, up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto standIn = std::make_shared<ScriptedInput>();
        // Far longer than the 20 frames played, so Left can only be released by the hand-over, not
        // by the script running out.
        standIn->hold(Key::Left, 100000);
        std::shared_ptr<HandOverInput> handOver;
        int handOvers = 0;
        options.wrapInput = [&](std::shared_ptr<InputBackend> sdl) {
            // This wrapper replaces the fixture's, so it has to install the event filter itself;
            // otherwise the display's own focus events would reach the loop.
            onlyOurWindowEvents();
            handOver = std::make_shared<HandOverInput>(standIn, sdl);
            handOver->onHandOver = [&] { ++handOvers; };
            return handOver;
        };
        std::vector<bool> left;
        bool playerSeen = false;
        ASSERT_EQ(play(60, 20,
                       [&](int frame) {
                           Input& in = world.system<Input>();
                           left.push_back(in.key(Key::Left));
                           playerSeen = playerSeen || in.keyDown(Key::Up) || in.touchCount() > 0;
                           if (frame == 10)
                               for (const SDL_Event& e : c.events) push(e);
                       }),
                  0);
        // Both cases push a press and a release, and the two together must count as one hand-over.
        EXPECT_EQ(handOvers, 1);
        EXPECT_TRUE(playerSeen) << "the player's own press reaches the game";
        ASSERT_EQ(left.size(), 20u);
        EXPECT_TRUE(left[9]) << "the stand-in plays until then";
        EXPECT_FALSE(left[10]) << "and not from the frame the player acts on";
        EXPECT_FALSE(left[19]);
        // The wrapper refers to this round's locals, which end here, while options lives on in the
        // fixture.
        options.wrapInput = nullptr;
    }
}

TEST_F(WindowFixture, TheWorldIsSetUpOnceTheWindowIsOpenAndBeforeItsInputAndFirstStep) {
    std::vector<std::string> order;
    bool contextCurrent = false;
    options.onOpen = [&](World&) {
        order.push_back("open");
        contextCurrent = SDL_GL_GetCurrentContext() != nullptr;
    };
    // The fixture's wrapper is copied out first and captured by value. Calling options.wrapInput
    // from inside the new one would call itself without end.
    auto wrap = options.wrapInput;
    options.wrapInput = [&, wrap](std::shared_ptr<InputBackend> sdl) {
        order.push_back("input");
        return wrap(std::move(sdl));
    };
    eachStep = [&](World&) {
        // Repeated steps collapse into one entry, so the list stays at three however many steps
        // run, yet an "open" or "input" after the first step would still add an entry.
        if (order.back() != "step") order.push_back("step");
    };
    ASSERT_EQ(play(60, 3), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"open", "input", "step"}));
    EXPECT_TRUE(contextCurrent) << "the window's GL context is made before the world is set up";
}

TEST_F(WindowFixture, TheMixerOpensOnceTheFirstFrameIsShownAndTheMusicAskedForBeforePlaysOnIt) {
    // SDL's dummy driver plays to no device, so the test needs no sound hardware. It must be
    // chosen before the run opens the audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.audio = true;
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(22050, 1000);
    SoundManager& sound = world.system<SoundManager>();
    options.onOpen = [&](World&) { sound.PlayMusic(clip, 1.0f, true); };
    std::vector<bool> onMixer, playing;
    ASSERT_EQ(play(60, 3,
                   [&](int) {
                       // The cast gives null while another backend is in place, and the && below
                       // then keeps the voice from being looked up.
                       auto* mixer = dynamic_cast<SdlMixerAudio*>(&sound.backend());
                       onMixer.push_back(mixer != nullptr);
                       playing.push_back(mixer && mixer->playing(sound.music().front().voice));
                   }),
              0);
    unsetenv("SDL_AUDIODRIVER");
    if (onMixer.size() > 1 && onMixer[1] && !playing[1]) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // The callback of frame 1 still finds the earlier backend; from frame 2 on the mixer is in
    // place and the music plays on it.
    EXPECT_EQ(onMixer, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(playing, (std::vector<bool>{false, true, true}));
}
