#include "app/Windowed.h"

#include <cstdio>
#include <memory>

#include "app/Game.h"
#include "content/bot/AutoplayBot.h"
#include "platform/core/World.h"
#include "platform/input/HandOverInput.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#ifdef RP_WITH_FRONTEND
#include "frontend/Frontend.h"
#endif

namespace app {

#ifdef RP_WITH_FRONTEND

namespace {

// The bot's demo in a window: it plays until the player presses a key or touches the
// screen, then the window's input drives and the bot stops thinking.
struct BotDemo {
    std::shared_ptr<rp::ScriptedInput> script = std::make_shared<rp::ScriptedInput>();
    content::AutoplayBot bot{script};
    std::shared_ptr<rp::HandOverInput> input;

    void attach(rp::World& world, rp::WindowOptions& window) {
        window.wrapInput = [this, &world](std::shared_ptr<rp::InputBackend> sdl) {
            input = std::make_shared<rp::HandOverInput>(script, std::move(sdl));
            input->onHandOver = [&world] { world.log().write("autoplay: the player takes over"); };
            return input;
        };
        window.beforeStep = [this](rp::World& w) {
            if (!input || !input->handedOver()) bot.think(w);
        };
    }
};

}  // namespace

int runWindowed(const AppOptions& options) {
    if (!options.record.empty() || !options.replay.empty()) {
        std::fprintf(stderr, "rollingpin: --record and --replay run headless in this build; add --headless\n");
        return 2;
    }
    rp::World world(options.seed);
    if (!setUpGame(world, options)) return 1;
    rp::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.useRememberedSize = !options.sizeGiven;
    window.fps = options.fps;
    BotDemo demo;
    if (options.autoplay) demo.attach(world, window);
    if (options.framesGiven) {
        // Steps, not frames drawn: the run covers the same play as a headless one.
        auto beforeBot = window.beforeStep;
        auto steps = std::make_shared<int>(0);
        window.beforeStep = [beforeBot, steps](rp::World& w) {
            ++*steps;
            if (beforeBot) beforeBot(w);
        };
        window.onFrame = [steps, limit = options.frames](rp::World&, int) { return *steps < limit; };
    }
    int code = rp::runWindowed(world, window);
    world.quit();
    return code;
}

int runScreenshot(const AppOptions& options) {
    rp::World world(options.seed);
    if (!setUpGame(world, options)) return 1;
    BotDemo demo;
    std::function<void(rp::World&)> beforeStep;
    if (options.autoplay) {
        world.system<rp::Input>().setBackend(demo.script);
        beforeStep = [&demo](rp::World& w) { demo.bot.think(w); };
    }
    int code = rp::renderScreenshot(world, options.screenshot, options.frames, options.width, options.height,
                                    beforeStep);
    world.quit();
    return code;
}

int runMeasure(const AppOptions& options) {
    rp::World world(options.seed);
    if (!setUpGame(world, options)) return 1;
    rp::RenderStats stats = rp::measureRendering(world, options.frames, options.width, options.height);
    world.quit();
    if (!stats.ok) return 1;
    std::printf(
        "{\"renderer\":\"%s\",\"ms_to_first_frame\":%.1f,\"median_frame_"
        "ms\":%.2f,"
        "\"median_step_ms\":%.3f,\"frames\":%d}\n",
        stats.renderer.c_str(), stats.msToFirstFrame, stats.medianFrameMs, stats.medianStepMs, stats.frames);
    return 0;
}

#else

static int noFrontEnd() {
    std::fprintf(stderr, "rollingpin: built without the window front end; run with --headless\n");
    return 2;
}
int runWindowed(const AppOptions&) {
    return noFrontEnd();
}
int runScreenshot(const AppOptions&) {
    return noFrontEnd();
}
int runMeasure(const AppOptions&) {
    return noFrontEnd();
}

#endif

}  // namespace app
