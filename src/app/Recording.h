#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "content/replay/RecordFile.h"

namespace rp {
class InputBackend;
class World;
}  // namespace rp
namespace content {
class RecordingInput;
class ReplayInput;
}  // namespace content

namespace app {

// --record FILE: runs the headless levels or frames the options ask for, writing the
// seed, the scene, the saved state it starts from and every step's input to the file.
int recordRun(const AppOptions& options);

// --replay FILE: plays a record back headless, on a temporary data directory seeded with
// the recorded state, printing what the recorded run printed. A record this build cannot
// play, or a replay that stops matching it, is one line on stderr and exit code 1.
int replayRecord(const AppOptions& options);

// A run being written down, world by world (a level of --levels, or the whole run).
class Recorder {
public:
    // Writes the header; false after one line on stderr.
    bool open(const AppOptions& options, bool window);
    // Before the world's set-up: its clock, the data it starts from.
    void startWorld(rp::World& world, int index, uint64_t seed, const std::filesystem::path& dataDir);
    // The same for the one world of a frames run, on the options' data directory.
    void startWorld(rp::World& world, const AppOptions& options);
    // The world's input: `inner` (the window, the bot's script, or none) written down.
    std::shared_ptr<content::RecordingInput> wrap(rp::World& world, std::shared_ptr<rp::InputBackend> inner);
    // `result`: the level's line, or empty.
    void endWorld(const std::string& result);
    // 0, or 1 after one line on stderr when the file could not be written whole.
    int close();

private:
    std::string file_;
    content::RecordHeader header_;
    content::RecordWriter writer_;
    std::shared_ptr<content::RecordingInput> input_;
};

// The record of --replay, or nothing after one line on stderr.
std::optional<content::Record> loadRecord(const std::string& file);

// One world of a record being played back: its scratch data directory and how its
// world is set up, fed and judged.
class ReplayRun {
public:
    ReplayRun(const content::Record& record, const content::RecordedRun& run);
    ~ReplayRun();
    // False when no scratch data directory could be made.
    bool ready() const;
    // The options a frames run is set up with (seed, scenes, the scratch data).
    AppOptions frameOptions(const AppOptions& asked) const;
    const std::filesystem::path& dataDir() const;
    // Before the world's set-up.
    void startWorld(rp::World& world) const;
    // The world's input; its screen taps go the front end's way.
    std::shared_ptr<content::ReplayInput> input(rp::World& world);
    // The replay's verdict: empty when it matched, else the line to print (`line` is the
    // level's summary line, empty for a frames run; `toTheEnd` is false for a window the
    // player closed early).
    std::string verdict(const std::string& file, const std::string& line, bool toTheEnd = true) const;

private:
    struct Scratch;
    const content::Record& record_;
    const content::RecordedRun& run_;
    std::unique_ptr<Scratch> scratch_;
    std::shared_ptr<content::ReplayInput> input_;
};

void printLine(const std::string& line);

}  // namespace app
