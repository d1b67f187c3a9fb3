#include "app/Windowed.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Game.h"
#include "app/PlayMeasure.h"
#include "app/Recording.h"
#include "content/audio/SoundBank.h"
#include "content/bot/AutoplayBot.h"
#include "content/replay/RunInput.h"
#include "level/GameController.h"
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

// Whether the level is in play: the runners are on the track, the intro is over.
bool inPlay() {
    const auto* c = game::GameController::Instance();
    return c && !c->gameOver && c->playerCube && c->playerCube->activeInHierarchy();
}
// Steps of play before the measuring mode starts timing, and the frames it waits for
// play at most (a minute at the fastest).
constexpr int kSettleSteps = 60;
constexpr int kMostFramesBeforePlay = 60000;

// The start scene is built once the window is open, and the sound bank it plays from is
// made on a worker meanwhile: the first frame waits for the longer of the two, not both.
bool setUpBesideTheWindow(rp::World& world, const AppOptions& options, rp::WindowOptions& window) {
    content::prepareSoundBank();
    if (!setUpGameBeforeScene(world, options)) return false;
    window.onOpen = [&options](rp::World& w) { loadStartScene(w, options); };
    return true;
}

// The window the command line asks for.
rp::WindowOptions windowFor(const AppOptions& options) {
    rp::WindowOptions window;
    window.title = "Rolling Pin Run";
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
    rp::WindowOptions window = windowFor(options);
    if (!setUpBesideTheWindow(world, o, window)) return 1;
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
    rp::WindowOptions window = windowFor(options);
    if (!setUpBesideTheWindow(world, options, window)) return 1;
    BotDemo demo;
    if (options.autoplay) demo.attach(world, window);
    // Steps, not frames drawn: the run covers the same play as a headless one.
    if (options.framesGiven) window.maxSteps = options.frames;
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
    rp::WindowOptions window = windowFor(options);
    if (!setUpBesideTheWindow(world, options, window)) return 1;
    window.useRememberedSize = false;
    // Uncapped unless a rate is asked for: the figures are what a frame costs.
    window.fps = options.fps < 0 ? 0 : options.fps;
    BotDemo demo;
    demo.attach(world, window);
    int steps = 0, playSteps = -1;
    auto think = window.beforeStep;
    window.beforeStep = [&](rp::World& w) {
        think(w);
        ++steps;
        if (playSteps < 0 && inPlay()) playSteps = 0;
        if (playSteps >= 0) ++playSteps;
    };
    double firstFrameMs = 0;
    std::string renderer;
    glm::ivec2 size{0};
    PlayMeasure measure;
    window.onFrame = [&](rp::World&, int frame) {
        if (frame == 1) {
            firstFrameMs = msSinceProcessStart();
            renderer = rp::currentRenderer();
            size = rp::currentDrawableSize();
        }
        // A second of play first, so the frames timed are the runners under way.
        if (playSteps < kSettleSteps) return frame < kMostFramesBeforePlay;
        measure.frame(
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
            threadCpuSeconds(), processCpuSeconds(), steps);
        steps = 0;
        return measure.frames() < options.frames;
    };
    const int code = rp::runWindowed(world, window);
    world.quit();
    if (code != 0) return code;
    if (measure.frames() < options.frames) {
        std::fprintf(stderr, "rollingpin: the level did not come into play; nothing measured\n");
        return 1;
    }
    std::printf(
        "{\"renderer\":\"%s\",\"size\":\"%dx%d\",\"ms_to_first_frame\":%.1f,\"median_frame_ms\":%.2f,"
        "\"median_main_cpu_ms\":%.3f,\"cpu_ms_per_frame\":%.3f,\"steps_per_frame\":%.2f,\"frames\":%d}\n",
        renderer.c_str(), size.x, size.y, firstFrameMs, measure.medianFrameMs(), measure.medianMainCpuMs(),
        measure.processCpuMsPerFrame(), measure.stepsPerFrame(), measure.frames());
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
