#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/Frontend.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/storage/SaveStore.h"
#include "support/TempDir.h"

namespace windowloop {

// The windowed loop on a fake clock: every drawn frame moves the clock on by one frame
// of `fps`, so a test plays the loop at any frame rate however fast the machine draws.
// A small window, no sound, and a data folder of the test's own.
struct WindowFixture : ::testing::Test {
    testsupport::TempDir saves{"rp-window"};
    const std::filesystem::path& dir = saves.path();
    rp::World world{1};
    rp::WindowOptions options;
    double clock = 0;
    std::vector<int> stepsInFrame;  // by frame, from the first
    int stepsThisFrame = 0;
    // Runs before every step of play().
    std::function<void(rp::World&)> eachStep;

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display for a window; run under xvfb-run";
        useDataDir(world);
        options.audio = false;
        options.width = 108;
        options.height = 192;
        options.now = [this] { return clock; };
        options.wrapInput = [](std::shared_ptr<rp::InputBackend> sdl) {
            onlyOurWindowEvents();
            return sdl;
        };
    }
    void TearDown() override { world.quit(); }
    void useDataDir(rp::World& w) {
        w.system<rp::SaveStore>().setDirectory(dir);
        w.system<rp::AnalyticsSdk>().setDirectory(dir);
    }

    // Plays `frames` frames at `fps`; `each(frame)` runs after every drawn frame.
    int play(double fps, int frames, std::function<void(int)> each = {}) {
        stepsThisFrame = 0;
        options.beforeStep = [this](rp::World& w) {
            ++stepsThisFrame;
            if (eachStep) eachStep(w);
        };
        options.onFrame = [this, fps, frames, each](rp::World&, int frame) {
            stepsInFrame.push_back(stepsThisFrame);
            stepsThisFrame = 0;
            if (each) each(frame);
            clock += 1.0 / fps;
            return frame < frames;
        };
        return rp::runWindowed(world, options);
    }

    static void push(const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    // The display gives the new window the focus as it opens, whenever it gets round to
    // it: the window events the loop sees are the test's own (marked), once this filter
    // is in (after the window opened: SDL's video start drops filters).
    static constexpr Sint32 kOurs = 0x7e57;
    static void onlyOurWindowEvents() {
        SDL_SetEventFilter(
            [](void*, SDL_Event* e) {
                return e->type != SDL_WINDOWEVENT || e->window.data2 == kOurs ? 1 : 0;
            },
            nullptr);
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data2 = kOurs;
        return e;
    }
    static SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
    static void pressKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        push(keyEvent(SDL_KEYDOWN, key, mod));
        push(keyEvent(SDL_KEYUP, key, mod));
    }
    // The loop's window, while the loop runs.
    static SDL_Window* window() { return SDL_GL_GetCurrentWindow(); }
    static bool fullscreen() { return (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN) != 0; }
};

}  // namespace windowloop
