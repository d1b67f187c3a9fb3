#include "frontend/Frontend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <vector>

#include "frontend/CameraView.h"
#include "frontend/Framebuffer.h"
#include "frontend/FrameRenderer.h"
#include "frontend/OffscreenView.h"
#include "frontend/SdlInput.h"
#include "frontend/SdlMixerAudio.h"
#include "frontend/Window.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdsSdk.h"

namespace rp {

namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program starts up, before main.
const Clock::time_point programStart = Clock::now();

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr float kFixedStep = 1.0f / 60.0f;

}  // namespace

int runWindowed(World& world, const WindowOptions& options) {
    std::unique_ptr<Window> window;
    std::unique_ptr<FrameRenderer> renderer;
    try {
        window = std::make_unique<Window>(
            Window::Options{options.title, options.width, options.height, false, options.vsync});
        renderer = std::make_unique<FrameRenderer>(world);
    } catch (const std::exception& e) {
        world.log().write(std::string(Log::errorPrefix) + e.what());
        return 1;
    }
    auto input = std::make_shared<SdlInput>([&] { return glm::vec2(window->windowSize()); });
    Input& gameInput = world.system<Input>();
    gameInput.setBackend(input);
    input->onTap = [&](glm::vec2 at) { renderer->tap(at, window->windowSize()); };
    input->gamepad.log = [&world](const std::string& line) { world.log().write(line); };
    // Someone in front of the window presses the close button.
    world.system<AdsSdk>().closeByItself = false;
    SoundManager& sound = world.system<SoundManager>();
    if (options.audio) sound.setBackend(std::make_shared<SdlMixerAudio>(world.log()));

    Clock::time_point last = Clock::now();
    while (!world.hasQuit()) {
        if (!input->pump()) {
            world.quit();
            break;
        }
        const Clock::time_point now = Clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, options.maxFrameDelta);
        last = now;
        input->suppressTouches = renderer->adShowing();
        world.step(dt);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer->draw(window->drawableSize());
        window->swap();
    }
    // The mixer and the window go with this function; the world may live on.
    gameInput.setBackend(nullptr);
    sound.setBackend(nullptr);
    return 0;
}

int renderScreenshot(World& world, const std::string& file, int frames, int width, int height) {
    try {
        OffscreenView view(world, {width, height});
        world.run(frames, kFixedStep);
        view.render();
        if (!writePng(file, view.size(), view.pixels())) {
            world.log().write(std::string(Log::errorPrefix) + "cannot write the screenshot " + file);
            return 1;
        }
    } catch (const std::exception& e) {
        world.log().write(std::string(Log::errorPrefix) + e.what());
        return 1;
    }
    return 0;
}

RenderStats measureRendering(World& world, int frames, int width, int height) {
    RenderStats stats;
    try {
        OffscreenView view(world, {width, height});
        stats.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::vector<double> draws, steps;
        for (int i = 0; i < frames; ++i) {
            Clock::time_point t = Clock::now();
            world.step(kFixedStep);
            steps.push_back(msSince(t));
            t = Clock::now();
            view.render();
            glFinish();
            draws.push_back(msSince(t));
            if (i == 0) stats.msToFirstFrame = msSince(programStart);
        }
        stats.ok = frames > 0;
        stats.frames = frames;
        stats.medianFrameMs = median(draws);
        stats.medianStepMs = median(steps);
    } catch (const std::exception& e) {
        world.log().write(std::string(Log::errorPrefix) + e.what());
    }
    return stats;
}

}  // namespace rp
