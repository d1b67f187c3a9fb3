#include "app/Recording.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/Game.h"
#include "content/bot/LevelRun.h"
#include "content/replay/RecordFile.h"
#include "content/replay/RunInput.h"
#include "content/replay/ScratchDir.h"
#include "content/replay/StateHash.h"
#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/RewardCalendar.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/UiSystem.h"

#ifdef RP_WITH_FRONTEND
#include "frontend/AdOverlay.h"
#endif

namespace app {

namespace {

using namespace std::chrono;

int fail(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "rollingpin: %s %s\n", file.c_str(), why.c_str());
    return 1;
}

void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int64_t localUtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

// The reward calendar is the one part of the game that reads the wall clock: in a
// recorded run and its replay it reads the recorded start plus the time played.
void pinClock(rp::World& world, const content::RecordHeader& header) {
    auto& calendar = world.system<rp::RewardCalendar>();
    calendar.utcOffset = seconds(header.utcOffset);
    const system_clock::time_point start{milliseconds(header.clockMs)};
    calendar.setClock([&world, start] {
        return start + duration_cast<system_clock::duration>(duration<double>(world.time().realTime));
    });
}

// An ad network set to decide its fills by its own unseeded chance would make the run
// unrepeatable: recorded runs draw them from the seeded source, as the default does.
void seededAdFills(rp::World& world) {
    auto& ads = world.system<rp::AdsSdk>();
    rp::AdSettings settings = ads.settings();
    settings.deterministic = true;
    ads.setSettings(settings);
}

}  // namespace

void screenTap(rp::World& world, glm::vec2 at, glm::vec2 screen) {
#ifdef RP_WITH_FRONTEND
    if (rp::AdOverlay(world).tap(at, glm::ivec2(screen))) return;
#endif
    world.system<rp::UiSystem>().tap(at, screen);
}

std::shared_ptr<content::ReplayInput> replayInto(rp::World& world, const content::Record& record,
                                                 const content::RecordedRun& run) {
    seededAdFills(world);
    // Headless, a shown ad closes by itself; in the window it was the player's tap.
    if (record.header.window) world.system<rp::AdsSdk>().closeByItself = false;
    auto input = std::make_shared<content::ReplayInput>(world, run);
    input->routeScreenTap = screenTap;
    return input;
}

namespace {

content::RecordHeader headerFor(const AppOptions& options) {
    content::RecordHeader h;
    h.content = content::contentFingerprint();
    h.seed = options.seed;
    h.scene = options.startScene;
    h.afterStart = afterStartScene(options);
    h.levels = options.levels;
    h.frames = options.levels > 0 ? 0 : options.frames;
    h.autoplay = options.autoplay;
    h.clockMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    h.utcOffset = localUtcOffsetSeconds();
    return h;
}

}  // namespace

int recordRun(const AppOptions& options) {
    const content::RecordHeader header = headerFor(options);
    content::RecordWriter writer;
    std::string why;
    if (!writer.open(options.record, header, why)) return fail(options.record, why);
    std::shared_ptr<content::RecordingInput> input;
    auto wrap = [&](rp::World& world, std::shared_ptr<rp::InputBackend> inner) {
        seededAdFills(world);
        input = content::RecordingInput::install(world, std::move(inner), writer);
        return input;
    };
    int code = 0;
    if (options.levels > 0) {
        content::RunOptions run;
        run.dataDir = options.dataDir;
        run.log = options.log;
        run.onStart = [&](rp::World& world, int level, uint64_t seed, const std::filesystem::path& dir) {
            pinClock(world, header);
            writer.beginRun(level, seed, content::readDataFiles(dir));
        };
        run.wrapInput = wrap;
        content::runLevels(options.levels, options.seed, options.autoplay, run,
                           [&](const content::LevelSummary& s) {
                               const std::string line = content::toJson(s);
                               writer.endRun(input->steps(), line);
                               printLine(line);
                           });
    } else {
        FrameHooks hooks;
        hooks.beforeSetUp = [&](rp::World& world) {
            pinClock(world, header);
            const std::filesystem::path dir =
                options.dataDir.empty() ? rp::defaultDataDirectory() : std::filesystem::path(options.dataDir);
            writer.beginRun(1, options.seed, content::readDataFiles(dir));
        };
        hooks.wrapInput = wrap;
        hooks.afterRun = [&](rp::World&) { writer.endRun(input->steps(), ""); };
        code = runFrames(options, hooks);
    }
    if (!writer.close(why)) return fail(options.record, why);
    return code;
}

int replayRecord(const AppOptions& options) {
    const std::string& file = options.replay;
    content::RecordHeader build;
    build.content = content::contentFingerprint();
    std::string why;
    std::optional<content::Record> record = content::readRecord(file, build, why);
    if (!record) return fail(file, why);
    const content::RecordHeader& header = record->header;

    for (const content::RecordedRun& run : record->runs) {
        content::ScratchDir dir;
        if (dir.path().empty() || !content::writeDataFiles(dir.path(), run.data))
            return fail(file, "cannot be replayed: no temporary data directory could be prepared");
        std::shared_ptr<content::ReplayInput> input;
        auto wrap = [&](rp::World& world, std::shared_ptr<rp::InputBackend>) {
            input = replayInto(world, *record, run);
            return input;
        };
        auto beforeStep = [&](rp::World&) {
            if (input->diverged()) return false;
            input->beforeStep();
            return true;
        };
        std::string line;
        if (header.levels > 0) {
            content::RunOptions level;
            level.dataDir = dir.path().string();
            level.log = options.log;
            level.onStart = [&](rp::World& world, int, uint64_t, const std::filesystem::path&) {
                pinClock(world, header);
            };
            level.wrapInput = wrap;
            level.beforeStep = beforeStep;
            line = content::toJson(content::runLevel(run.index, run.seed, false, level));
        } else {
            AppOptions o;
            o.headless = true;
            o.seed = run.seed;
            o.startScene = header.scene;
            o.afterStart = header.afterStart;
            o.frames = static_cast<int>(run.steps);
            o.log = options.log;
            o.dataDir = dir.path().string();
            FrameHooks hooks;
            hooks.beforeSetUp = [&](rp::World& world) { pinClock(world, header); };
            hooks.wrapInput = wrap;
            hooks.beforeStep = beforeStep;
            if (int code = runFrames(o, hooks); code != 0) return code;
        }
        const bool matches = !input->diverged() && input->finished() &&
                             (run.result.is_null() || nlohmann::json::parse(line) == run.result);
        if (!matches)
            return fail(file + ":",
                        content::divergenceMessage(*record, run,
                                                   input->diverged() ? input->divergedAt() : input->steps()));
        if (!line.empty()) printLine(line);
    }
    return 0;
}

}  // namespace app
