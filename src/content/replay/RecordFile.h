#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/replay/DataFiles.h"
#include "platform/input/InputTape.h"

namespace content {

// Bumped with every change to the game's rules that makes an older record play
// differently; a record of another game version is refused before anything plays.
inline constexpr const char* kGameVersion = "0.1.0";
inline constexpr const char* kRecordFormat = "rolling-pin-run record";
inline constexpr int kRecordVersion = 1;
// Frames between two state hashes in a record: a second of play.
inline constexpr uint64_t kCheckEvery = 60;

// What a record says of the build and the run as a whole (its first line).
struct RecordHeader {
    std::string game = kGameVersion;
    std::string content;  // contentFingerprint() of the recording build
    uint64_t seed = 1;
    std::string scene = "level";       // the start scene
    std::string afterStart = "level";  // where the start scene's loading screen led
    int levels = 0;                    // 0: one run of `frames` frames
    int frames = 0;
    bool autoplay = false;  // the bot played (its input is recorded like a player's)
    bool window = false;    // played in a window: nobody but a tap closes a shown ad
    int64_t clockMs = 0;    // the wall clock at the start, for the reward calendar
    int64_t utcOffset = 0;  // seconds east of UTC, the calendar's local zone
};

// A tap on the interface, which reaches the buttons around the input backend: made
// before step `step` (the bot's) or inside its input latch (the window's). A tap on the
// screen went to the front end first (a shown ad's overlay takes it), one on the
// interface straight to the buttons.
struct RecordedTap {
    uint64_t step = 0;
    bool inInput = false;
    bool screen = false;
    glm::vec2 at{0.0f}, window{0.0f};
};

struct StateCheck {
    uint64_t step = 0;  // taken as step `step` latched its input
    uint64_t hash = 0;
};

// One world's run: a level of a --levels run, or the whole of a --frames run.
// NOLINTNEXTLINE(bugprone-exception-escape): json's move, noexcept, only asserts its invariant
struct RecordedRun {
    int index = 1;
    uint64_t seed = 1;
    DataFiles data;  // the data directory it started from
    std::vector<rp::FrameRun> input;
    std::vector<RecordedTap> taps;  // in order
    std::vector<StateCheck> checks;
    uint64_t steps = 0;
    nlohmann::json result;  // a level's summary line, or null
};

struct Record {
    RecordHeader header;
    std::vector<RecordedRun> runs;
};

// Reads `file` whole. Nothing is returned, and `why` says so in a few plain words, for
// a file that is not a record, one written by another build (game version, record
// version or content fingerprint differ from `build`'s), a damaged or a truncated one.
std::optional<Record> readRecord(const std::filesystem::path& file, const RecordHeader& build,
                                 std::string& why);

// Writes a record as the run goes: one JSON line each for the header, a run's start, a
// run of equal input frames ({"n":count, ...frame}), a tap, a state hash and a run's end
// (its step count, its result and a checksum of its lines).
class RecordWriter {
public:
    bool open(const std::filesystem::path& file, const RecordHeader& header, std::string& why);
    void beginRun(int index, uint64_t seed, const DataFiles& data);
    void frame(const rp::InputFrame& frame);
    void tap(const RecordedTap& tap);
    void check(const StateCheck& check);
    // `result` is the level's summary line as printed; empty for a frames run.
    void endRun(uint64_t steps, const std::string& result);
    // False (with why) when anything could not be written.
    bool close(std::string& why);

private:
    template <class Json>
    void line(const Json& value);
    void flushFrames();

    std::filesystem::path path_;
    std::ofstream out_;
    uint64_t sum_ = 0;
    int run_ = 0;
    rp::FrameRun pending_;
    rp::InputFrame written_;  // the last frame written, for its screen size
};

}  // namespace content
