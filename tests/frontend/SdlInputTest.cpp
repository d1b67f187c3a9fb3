/*
 * Hands SDL events made by hand to the input and checks the touches, keys and taps that come out.
 * The helpers fill an event and pass it straight to handle(), while frame() polls once, so a test
 * decides which events share a frame. Positions go in with y down and come out with y up. A touch
 * that begins and ends between two polls is spread over the following frames, so that no phase of
 * it is lost.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "frontend/SdlInput.h"

using namespace rp;

namespace {

// A 540x960 window; events are fed as SDL would deliver them (y down from the top).
struct InputFixture : ::testing::Test {
    SdlInput input{[] { return glm::vec2(540, 960); }};
    std::vector<glm::vec2> taps;

    void SetUp() override {
        input.onTap = [this](glm::vec2 p) { taps.push_back(p); };
    }
    // Polls without pumping, so a frame holds just what the test has fed in.
    InputFrame frame() {
        InputFrame f;
        input.poll(f);
        return f;
    }
    // Motion and button events keep their position in different members of SDL's union, so the
    // type decides which one is filled. The last argument tells a real mouse from the copy SDL
    // makes of a touch.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        input.handle(e);
    }
    // Finger positions are fractions of the window: (0.5, 0.25) is (270, 240) from the top, which
    // comes out as (270, 720).
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.handle(e);
    }
    void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        input.handle(e);
    }
};

}  // namespace

TEST_F(InputFixture, AMouseDragIsOneTouchWithYUpAndEveryPhase) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    // The press and this move come before the first poll. That frame reports the press alone, at
    // 960 - 900 = 60, and the move waits for the next one.
    mouse(SDL_MOUSEMOTION, 110, 700);
    auto f = frame();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f.touches[0].position, glm::vec2(100, 60)) << "where it went down, y from the bottom";
    EXPECT_EQ(f.screenSize, glm::vec2(540, 960));

    f = frame();
    EXPECT_EQ(f.touches.at(0).phase, TouchPhase::Moved);
    EXPECT_EQ(f.touches[0].position, glm::vec2(110, 260));
    // From (100, 60) to (110, 260), counted from the position reported in the frame before.
    EXPECT_EQ(f.touches[0].deltaPosition, glm::vec2(10, 200));
    EXPECT_EQ(frame().touches.at(0).phase, TouchPhase::Stationary);

    mouse(SDL_MOUSEBUTTONUP, 120, 600);
    f = frame();
    EXPECT_EQ(f.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.touches[0].position, glm::vec2(120, 360));
    EXPECT_TRUE(frame().touches.empty());
    // Letting go after a drag hands over a tap too, at the place of the release.
    EXPECT_EQ(taps, (std::vector<glm::vec2>{{120, 360}}));
}

TEST_F(InputFixture, AQuickTapWithinOneFrameStillBeginsAndEnds) {
    mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
    mouse(SDL_MOUSEBUTTONUP, 50, 50);
    EXPECT_TRUE(taps.empty()) << "taps are handed over with the frame's input";
    EXPECT_EQ(frame().touches.at(0).phase, TouchPhase::Began);
    EXPECT_EQ(taps.size(), 1u);
    // The release came before the first poll but is kept back a frame, as a touch has one phase
    // per frame.
    EXPECT_EQ(frame().touches.at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(InputFixture, OnlyTheFirstFingerCountsAndTouchesAreNotCountedTwice) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);                    // a second finger
    auto f = frame();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].position, glm::vec2(270, 480));
    finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    EXPECT_EQ(frame().touches.at(0).phase, TouchPhase::Stationary) << "the second finger's lift is not ours";
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    // The move and the lift fall in one frame: Ended is reported, already at the final place,
    // without a Moved before it.
    finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    f = frame();
    EXPECT_EQ(f.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.touches[0].position, glm::vec2(270, 720));
}

TEST_F(InputFixture, KeysKeepAPressAndReleaseOfOneFrameAndIgnoreRepeats) {
    // Down and up between two polls set both pressed and released and leave held off, so a quick
    // press is not lost.
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYUP, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_LEFT);
    auto f = frame();
    const auto i = [](Key k) { return static_cast<size_t>(k); };
    EXPECT_TRUE(f.pressed[i(Key::Space)]);
    EXPECT_TRUE(f.released[i(Key::Space)]);
    EXPECT_FALSE(f.held[i(Key::Space)]);
    EXPECT_TRUE(f.held[i(Key::Left)]);
    // There was no key up for Left in between, so it must stay held while pressed stays off.
    key(SDL_KEYDOWN, SDLK_LEFT, true);
    f = frame();
    EXPECT_TRUE(f.held[i(Key::Left)]);
    EXPECT_FALSE(f.pressed[i(Key::Left)]) << "a key repeat is not a new press";
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_F5);  // not a game key
    f = frame();
    EXPECT_TRUE(f.pressed[i(Key::Escape)]);
}

TEST_F(InputFixture, ClosingTheWindowEndsThePump) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    input.handle(e);
    // The quit is remembered from handle() until this call, whose false tells the caller to stop.
    EXPECT_FALSE(input.pump());
}
