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
#include "frontend/SdlInput.h"
#include "frontend/SdlMixerAudio.h"
#include "frontend/Window.h"
#include "platform/core/World.h"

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

// A hidden window whose context draws into an offscreen target of the asked size.
struct Offscreen {
    Window window;
    FrameRenderer renderer;
    Framebuffer target;
    Offscreen(World& world, int width, int height)
        : window(Window::Options{"Rolling Pin Run", width, height, true, false}),
          renderer(world),
          target({width, height}) {}
    void draw() {
        target.bind();
        renderer.draw(target.size());
    }
};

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
    SdlInput input(world, *window);
    SdlMixerAudio audio(world, options.audio);

    Clock::time_point last = Clock::now();
    while (!world.hasQuit()) {
        if (!input.pump()) {
            world.quit();
            break;
        }
        const Clock::time_point now = Clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, options.maxFrameDelta);
        last = now;
        world.step(dt);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer->draw(window->drawableSize());
        window->swap();
    }
    return 0;
}

int renderScreenshot(World& world, const std::string& file, int frames, int width, int height) {
    try {
        Offscreen offscreen(world, width, height);
        world.run(frames, kFixedStep);
        offscreen.draw();
        if (!writePng(file, {width, height}, readPixels({width, height}))) {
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
        Offscreen offscreen(world, width, height);
        stats.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::vector<double> draws, steps;
        for (int i = 0; i < frames; ++i) {
            Clock::time_point t = Clock::now();
            world.step(kFixedStep);
            steps.push_back(msSince(t));
            t = Clock::now();
            offscreen.draw();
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
