/*
 * Writes runs of the game to a record file and plays them back, checking that they come out the
 * same. Recording opens the file with a header, then for each world begins a run with its starting
 * data, wraps the input so that steps are written, ends the run with its result, and finally
 * closes the file. Replay loads the record, prepares a scratch data directory per run, feeds in
 * the recorded input and judges the outcome. Both sides pin the calendar clock and the ad fills
 * through the same helpers, so they share one notion of time and chance.
 */
#include "app/Recording.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/Game.h"
#include "content/bot/LevelRun.h"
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

// Returns 1 so that callers can report a failure and hand back the exit code in one statement.
int fail(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "rollingpin: %s %s\n", file.c_str(), why.c_str());
    return 1;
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
    // The recorded offset is used instead of the machine's, so a replay in another time zone sees
    // the same local day.
    calendar.utcOffset = seconds(header.utcOffset);
    const system_clock::time_point start{milliseconds(header.clockMs)};
    calendar.setClock([&world, start] {
        // Time follows the world's own clock: with a recorded start of 1000000 ms and realTime at
        // 2.5, the calendar reads 1002500 ms.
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

// A tap on the window's screen, taken as the front end takes it.
void screenTap(rp::World& world, glm::vec2 at, glm::vec2 screen) {
#ifdef RP_WITH_FRONTEND
    // The ad overlay is asked first; a tap it takes must not also reach the UI beneath it.
    if (rp::AdOverlay(world).tap(at, glm::ivec2(screen))) return;
#endif
    world.system<rp::UiSystem>().tap(at, screen);
}

std::filesystem::path dataDirOf(const AppOptions& options) {
    return options.dataDir.empty() ? rp::defaultDataDirectory() : std::filesystem::path(options.dataDir);
}

}  // namespace

void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed per line so that a finished level's result is visible at once even when stdout is a
    // pipe or a file.
    std::fflush(stdout);
}

bool Recorder::open(const AppOptions& options, bool window) {
    file_ = options.record;
    header_.content = content::contentFingerprint();
    header_.seed = options.seed;
    header_.scene = options.startScene;
    header_.afterStart = afterStartScene(options);
    header_.levels = options.levels;
    // A levels run is bounded by its level count, so its frame limit is stored as 0: levels 3 with
    // frames 600 is written as 3 and 0.
    header_.frames = options.levels > 0 ? 0 : options.frames;
    header_.autoplay = options.autoplay;
    header_.window = window;
    // Taken once per file, so the worlds of a levels run all have their calendars pinned to this
    // same instant.
    header_.clockMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    header_.utcOffset = localUtcOffsetSeconds();
    std::string why;
    if (writer_.open(file_, header_, why)) return true;
    fail(file_, why);
    return false;
}

void Recorder::startWorld(rp::World& world, int index, uint64_t seed, const std::filesystem::path& dataDir) {
    pinClock(world, header_);
    // The data files are read here, before play can save over them; a later read would record a
    // state the run did not start from.
    writer_.beginRun(index, seed, content::readDataFiles(dataDir));
}

void Recorder::startWorld(rp::World& world, const AppOptions& options) {
    startWorld(world, 1, options.seed, dataDirOf(options));
}

std::shared_ptr<content::RecordingInput> Recorder::wrap(rp::World& world,
                                                        std::shared_ptr<rp::InputBackend> inner) {
    seededAdFills(world);
    // Kept as well as returned, because endWorld takes the step count from it.
    input_ = content::RecordingInput::install(world, std::move(inner), writer_);
    return input_;
}

void Recorder::endWorld(const std::string& result) {
    // A world whose input was never wrapped is ended with 0 steps. The reset afterwards keeps this
    // world's count from being reported for the next one.
    writer_.endRun(input_ ? input_->steps() : 0, result);
    input_.reset();
}

int Recorder::close() {
    std::string why;
    return writer_.close(why) ? 0 : fail(file_, why);
}

int recordRun(const AppOptions& options) {
    Recorder recorder;
    if (!recorder.open(options, false)) return 1;
    auto wrap = [&](rp::World& world, std::shared_ptr<rp::InputBackend> inner) {
        return std::shared_ptr<rp::InputBackend>(recorder.wrap(world, std::move(inner)));
    };
    int code = 0;
    if (options.levels > 0) {
        content::RunOptions run;
        run.dataDir = options.dataDir;
        run.log = options.log;
        run.bot.mistakeRate = options.mistakes;
        run.bot.revive = !options.noRevive;
        run.onStart = [&](rp::World& world, int level, uint64_t seed, const std::filesystem::path& dir) {
            recorder.startWorld(world, level, seed, dir);
        };
        run.wrapInput = wrap;
        content::runLevels(options.levels, options.seed, options.autoplay, run,
                           [&](const content::LevelSummary& s) {
                               const std::string line = content::toJson(s);
                               // The line that is printed is also stored as the run's result,
                               // which is what verdict later compares a replayed level's line
                               // with.
                               recorder.endWorld(line);
                               printLine(line);
                           });
    } else {
        FrameHooks hooks;
        hooks.beforeSetUp = [&](rp::World& world) { recorder.startWorld(world, options); };
        hooks.wrapInput = wrap;
        hooks.afterRun = [&](rp::World&) { recorder.endWorld(""); };
        code = runFrames(options, hooks);
    }
    const int closed = recorder.close();
    // The file is closed even after a failed run, and the run's own code wins: code 2 with a
    // failed close returns 2, code 0 with a failed close returns 1.
    return code != 0 ? code : closed;
}

std::optional<content::Record> loadRecord(const std::string& file) {
    content::RecordHeader build;
    build.content = content::contentFingerprint();
    std::string why;
    std::optional<content::Record> record = content::readRecord(file, build, why);
    if (!record) fail(file, why);
    return record;
}

// Defined here so that the header does not need ScratchDir. The destructor is defaulted further
// down for the same reason: unique_ptr needs the complete type to delete it.
struct ReplayRun::Scratch {
    content::ScratchDir dir;
    bool written = false;
};

// The record and the run are held by reference, so both must outlive this object.
ReplayRun::ReplayRun(const content::Record& record, const content::RecordedRun& run)
    : record_(record), run_(run), scratch_(std::make_unique<Scratch>()) {
    scratch_->written =
        !scratch_->dir.path().empty() && content::writeDataFiles(scratch_->dir.path(), run.data);
}

ReplayRun::~ReplayRun() = default;

bool ReplayRun::ready() const {
    return scratch_->written;
}

const std::filesystem::path& ReplayRun::dataDir() const {
    return scratch_->dir.path();
}

AppOptions ReplayRun::frameOptions(const AppOptions& asked) const {
    // Settings not replaced below, such as the window size, stay as asked.
    AppOptions o = asked;
    o.seed = run_.seed;
    o.startScene = record_.header.scene;
    o.afterStart = record_.header.afterStart;
    // The length comes from the steps actually recorded, not from the limit asked for, since a
    // window may have been closed early.
    o.frames = static_cast<int>(run_.steps);
    o.levels = 0;
    // The bot stays off because its moves are already in the recorded input; clearing `record`
    // below keeps the replay from being recorded in turn.
    o.autoplay = false;
    o.record.clear();
    o.dataDir = dataDir().string();
    return o;
}

void ReplayRun::startWorld(rp::World& world) const {
    pinClock(world, record_.header);
}

std::shared_ptr<content::ReplayInput> ReplayRun::input(rp::World& world) {
    seededAdFills(world);
    // Headless, a shown ad closes by itself; in the window it was the player's tap.
    if (record_.header.window) world.system<rp::AdsSdk>().closeByItself = false;
    input_ = std::make_shared<content::ReplayInput>(world, run_);
    input_->routeScreenTap = screenTap;
    return input_;
}

std::string ReplayRun::verdict(const std::string& file, const std::string& line, bool toTheEnd) const {
    // An input that was never created counts as a mismatch. Results are compared as parsed JSON,
    // so spacing in the line does not matter, and the comparison is skipped when either side has
    // no result.
    const bool matches =
        input_ && !input_->diverged() && (!toTheEnd || (input_->finished() && !input_->overran())) &&
        (line.empty() || run_.result.is_null() || nlohmann::json::parse(line) == run_.result);
    if (matches) return "";
    // For a run of 600 steps, a divergence at step 240 is reported at 240, and any other mismatch
    // at 600.
    uint64_t at = run_.steps;  // the level ended elsewhere, or wanted input past the record's end
    if (input_ && input_->diverged()) at = input_->divergedAt();
    return "rollingpin: " + file + ": " + content::divergenceMessage(record_, run_, at);
}

int replayRecord(const AppOptions& options) {
    const std::string& file = options.replay;
    std::optional<content::Record> record = loadRecord(file);
    if (!record) return 1;
    for (const content::RecordedRun& run : record->runs) {
        ReplayRun replay(*record, run);
        if (!replay.ready())
            return fail(file, "cannot be replayed: no temporary data directory could be prepared");
        // Shared by the two hooks below: wrap assigns it and beforeStep uses it, so the input has
        // to be wrapped before the first step.
        std::shared_ptr<content::ReplayInput> input;
        auto wrap = [&](rp::World& world, const std::shared_ptr<rp::InputBackend>&) {
            input = replay.input(world);
            return std::shared_ptr<rp::InputBackend>(input);
        };
        auto beforeStep = [&](rp::World&) {
            // Checked before the step's input is applied, so a replay that has already gone wrong
            // is fed nothing more.
            if (input->diverged() || input->overran()) return false;
            input->beforeStep();
            return true;
        };
        std::string line;
        if (record->header.levels > 0) {
            content::RunOptions level;
            level.dataDir = replay.dataDir().string();
            level.log = options.log;
            level.onStart = [&](rp::World& world, int, uint64_t, const std::filesystem::path&) {
                replay.startWorld(world);
            };
            level.wrapInput = wrap;
            level.beforeStep = beforeStep;
            line = content::toJson(content::runLevel(run.index, run.seed, false, level));
        } else {
            FrameHooks hooks;
            hooks.beforeSetUp = [&](rp::World& world) { replay.startWorld(world); };
            hooks.wrapInput = wrap;
            hooks.beforeStep = beforeStep;
            AppOptions o = replay.frameOptions(options);
            o.headless = true;
            if (int code = runFrames(o, hooks); code != 0) return code;
        }
        // Judged before the level's line is printed, so stdout holds only lines of runs that
        // matched. The first mismatch ends the replay, leaving later runs unplayed.
        if (std::string bad = replay.verdict(file, line); !bad.empty()) {
            std::fprintf(stderr, "%s\n", bad.c_str());
            return 1;
        }
        if (!line.empty()) printLine(line);
    }
    return 0;
}

}  // namespace app
