#include "frontend/Frontend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "frontend/CameraView.h"
#include "frontend/FixedStep.h"
#include "frontend/FramePacer.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Framebuffer.h"
#include "frontend/OffscreenView.h"
#include "frontend/RememberedWindow.h"
#include "frontend/SdlInput.h"
#include "frontend/SdlMixerAudio.h"
#include "frontend/Window.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/storage/PreferenceStore.h"

namespace rp {

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point programStart = Clock::now();

constexpr float kFixedStep = 1.0f / 60.0f;
// How long a minimised window sleeps on the event queue before it looks again.
constexpr int kMinimisedWaitMs = 100;

double steadySeconds() {
    return std::chrono::duration<double>(Clock::now() - programStart).count();
}

Window::Options openingOptions(const WindowOptions& options, PreferenceStore& prefs) {
    const RememberedWindow asked{{options.width, options.height}, options.fullscreen};
    const RememberedWindow remembered = RememberedWindow::read(prefs, asked);
    Window::Options opening;
    opening.title = options.title;
    opening.width = options.useRememberedSize ? remembered.size.x : asked.size.x;
    opening.height = options.useRememberedSize ? remembered.size.y : asked.size.y;
    opening.fullscreen = remembered.fullscreen;
    opening.vsync = options.vsync && options.fps < 0;  // a rate of its own, or none
    return opening;
}

// Draws the latest state and puts it on screen; false when the frame is held (exactly the
// one on screen: a still menu). Uncapped, for measuring, every frame is drawn whole. When
// the loop keeps the pace itself (no vsync to wait on) and the window can show a part of
// itself alone, only the part that changed is drawn and shown: a menu whose runners move
// costs their rect, not the screen.
bool presentFrame(Window& window, FrameRenderer& renderer, const FramePacer& pacer,
                  const std::function<void(const ScreenRect&)>& onPresent) {
    const glm::ivec2 target = window.drawableSize();
    ScreenRect shown = ScreenRect::whole(target);
    if (pacer.period() <= 0)
        renderer.draw(target);
    else if (!window.showsPart() || pacer.trustsVsync())
        shown = renderer.drawIfChanged(target) ? shown : ScreenRect{};
    else
        shown = renderer.drawChangedPart(target);
    if (shown.empty()) return false;
    if (shown.covers(target))
        window.swap();
    else
        window.showPart(shown);
    if (onPresent) onPresent(shown);
    return true;
}

void sleepFor(double seconds) {
    if (seconds > 0.0002) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

int runWindowed(World& world, const WindowOptions& options) {
    PreferenceStore& prefs = world.system<PreferenceStore>();
    const Window::Options opening = openingOptions(options, prefs);
    std::unique_ptr<Window> window;
    std::unique_ptr<FrameRenderer> renderer;
    try {
        window = std::make_unique<Window>(opening);
        renderer = std::make_unique<FrameRenderer>(world);
    } catch (const std::exception& e) {
        world.log().write(std::string(Log::errorPrefix) + e.what());
        return 1;
    }
    if (options.onOpen) options.onOpen(world);
    // How the window is left, for the next start.
    auto remember = [&] { RememberedWindow{window->windowedSize(), window->fullscreen()}.write(prefs); };
    auto sdl = std::make_shared<SdlInput>([&] { return glm::vec2(window->windowSize()); });
    sdl->onTap = [&](glm::vec2 at) {
        const glm::ivec4 rect = sdl->gameRect();
        renderer->tap(at, {rect.z, rect.w});
    };
    sdl->onExposed = [&] { renderer->invalidate(); };
    sdl->onFullscreenKey = [&] {
        window->setFullscreen(!window->fullscreen());
        remember();
    };
    Input& gameInput = world.system<Input>();
    sdl->gamepad.log = [&world](const std::string& line) { world.log().write(line); };
    gameInput.setBackend(options.wrapInput ? options.wrapInput(sdl) : sdl);
    // Someone in front of the window presses the close button.
    world.system<AdsSdk>().closeByItself = false;
    SoundManager& sound = world.system<SoundManager>();
    // The sound device is looked for once the first frame is on screen: the search (a
    // sound server, then the ALSA configuration) takes longer than drawing that frame.
    // The music asked for by then moves onto the mixer as it opens.
    bool mixerToOpen = options.audio;

    const std::function<double()> now = options.now ? options.now : steadySeconds;
    // An injected clock sets the pace itself.
    FramePacer pacer(options.now ? 0 : options.fps, window->vsync(), window->displayHz());
    FixedStep clock(1.0 / 60.0, options.maxCatchUpSteps);
    int frame = 0;
    long stepsTaken = 0;
    auto stepsDone = [&] { return options.maxSteps >= 0 && stepsTaken >= options.maxSteps; };
    while (!world.hasQuit()) {
        if (!sdl->pump()) {
            world.quit();
            break;
        }
        if (sdl->minimised()) {
            // Nobody sees it: sleep on the event queue, and the time away is not caught up.
            sdl->waitForEvent(kMinimisedWaitMs);
            clock.restart(now());
            continue;
        }
        sdl->suppressTouches = renderer->adShowing();
        for (int steps = clock.advance(now()); steps > 0 && !world.hasQuit() && !stepsDone(); --steps) {
            if (options.beforeStep) options.beforeStep(world);
            world.step(kFixedStep);
            ++stepsTaken;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // A held frame is not drawn again; the pacer then sleeps out its period.
        const bool presented = presentFrame(*window, *renderer, pacer, options.onPresent);
        if (options.onFrame && !options.onFrame(world, ++frame)) break;
        if (stepsDone()) break;
        if (mixerToOpen && presented) {
            sound.setBackend(std::make_shared<SdlMixerAudio>(world.log()));
            mixerToOpen = false;
        }
        sleepFor(pacer.wait(now(), presented));
    }
    remember();
    // The mixer and the window go with this function; the world may live on.
    gameInput.setBackend(nullptr);
    sound.setBackend(nullptr);
    return 0;
}

int renderScreenshot(World& world, const std::string& file, int frames, int width, int height,
                     const std::function<void(World&)>& beforeStep) {
    try {
        OffscreenView view(world, {width, height});
        for (int i = 0; i < frames && !world.hasQuit(); ++i) {
            if (beforeStep) beforeStep(world);
            world.step(kFixedStep);
        }
        view.render();
        if (const std::string why = writePng(file, view.size(), view.pixels()); !why.empty()) {
            world.log().write(std::string(Log::errorPrefix) + "cannot write the screenshot " + file + ": " +
                              why);
            return 1;
        }
    } catch (const std::exception& e) {
        world.log().write(std::string(Log::errorPrefix) + e.what());
        return 1;
    }
    return 0;
}

glm::ivec2 currentDrawableSize() {
    glm::ivec2 size{0};
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(w, &size.x, &size.y);
    return size;
}

std::string currentRenderer() {
    if (!SDL_GL_GetCurrentContext()) return "";
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace rp
