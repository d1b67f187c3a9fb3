#include "app/Windowed.h"

#include <cstdio>
#include <memory>

#include "app/Game.h"
#include "app/Recording.h"
#include "content/bot/AutoplayBot.h"
#include "content/replay/RunInput.h"
#include "platform/core/World.h"
#include "platform/input/HandOverInput.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#ifdef RP_WITH_FRONTEND
#include "frontend/Frontend.h"
#include "frontend/SdlInput.h"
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

// The window the command line asks for.
rp::WindowOptions windowFor(const AppOptions& options) {
    rp::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.useRememberedSize = !options.sizeGiven;
    window.fps = options.fps;
    return window;
}

// --record in a window: what the window (or the bot's demo) hands the game is written
// down, and so is every tap on the screen before the front end routes it.
void recordWindow(Recorder& recorder, rp::World& world, rp::WindowOptions& window) {
    window.wrapInput = [&recorder, &world,
                        inner = window.wrapInput](const std::shared_ptr<rp::InputBackend>& sdl) {
        std::shared_ptr<content::RecordingInput> input = recorder.wrap(world, inner ? inner(sdl) : sdl);
        if (auto screen = std::dynamic_pointer_cast<rp::SdlInput>(sdl)) {
            screen->onTap = [route = screen->onTap, raw = screen.get(), tee = input.get()](glm::vec2 at) {
                const glm::ivec4 rect = raw->gameRect();
                tee->screenTap(at, {rect.z, rect.w}, [&] { route(at); });
            };
        }
        return std::shared_ptr<rp::InputBackend>(input);
    };
}

// --replay in a window: the record's input instead of the window's, drawn as it plays,
// until the record ends, stops matching, or the player closes the window.
int replayWindowed(const AppOptions& options) {
    std::optional<content::Record> record = loadRecord(options.replay);
    if (!record) return 1;
    if (record->header.levels > 0) {
        std::fprintf(stderr, "rollingpin: %s holds --levels runs, which replay headless; add --headless\n",
                     options.replay.c_str());
        return 2;
    }
    ReplayRun replay(*record, record->runs.front());
    if (!replay.ready()) {
        std::fprintf(stderr, "rollingpin: %s cannot be replayed: no temporary data directory\n",
                     options.replay.c_str());
        return 1;
    }
    const AppOptions o = replay.frameOptions(options);
    rp::World world(o.seed);
    replay.startWorld(world);
    if (!setUpGame(world, o)) return 1;
    rp::WindowOptions window = windowFor(options);
    std::shared_ptr<content::ReplayInput> input;
    window.wrapInput = [&](const std::shared_ptr<rp::InputBackend>&) {
        input = replay.input(world);
        return std::shared_ptr<rp::InputBackend>(input);
    };
    window.beforeStep = [&](rp::World&) { input->beforeStep(); };
    window.onFrame = [&](rp::World&, int) { return !input->diverged() && !input->finished(); };
    const int code = rp::runWindowed(world, window);
    world.quit();
    if (code != 0 || !input) return code;
    // A window closed before the end is the player's choice, not a mismatch.
    const std::string bad = replay.verdict(options.replay, "", input->finished() || input->diverged());
    if (bad.empty()) return 0;
    std::fprintf(stderr, "%s\n", bad.c_str());
    return 1;
}

}  // namespace

int runWindowed(const AppOptions& options) {
    if (!options.replay.empty()) return replayWindowed(options);
    rp::World world(options.seed);
    std::unique_ptr<Recorder> recorder;
    if (!options.record.empty()) {
        recorder = std::make_unique<Recorder>();
        if (!recorder->open(options, true)) return 1;
        recorder->startWorld(world, options);
    }
    if (!setUpGame(world, options)) return 1;
    rp::WindowOptions window = windowFor(options);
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
    if (recorder) recordWindow(*recorder, world, window);
    int code = rp::runWindowed(world, window);
    if (recorder) recorder->endWorld("");
    world.quit();
    if (recorder && recorder->close() != 0) return 1;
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
