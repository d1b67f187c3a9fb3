/*
 * Reads and writes a played game's record as JSON lines: a header, then for each run a start line,
 * its frames, taps and state hashes, and an end line. RecordWriter and BodyReader mirror each
 * other and must change together: both start a run from a default InputFrame and a zero checksum,
 * and store a frame against the one before it. Taps and hashes carry no step number; their place
 * among the frames gives it. readRecord settles the header before BodyReader sees the body.
 */
#include "content/replay/RecordFile.h"

#include <stdexcept>

#include "content/replay/StateHash.h"

namespace content {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A field of a record line, of the type asked; a missing or mistyped one is damage.
template <class T>
T field(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) throw std::invalid_argument(std::string("no \"") + key + "\"");
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        // The JSON library's exceptions become invalid_argument, which readRecord reports as
        // damage; runtime_error is kept for another build's record.
        throw std::invalid_argument(std::string("\"") + key + "\" has the wrong type");
    }
}

uint64_t fromHex(const std::string& text) {
    // Only the form hex() writes passes: 16 lower-case digits, which fit 64 bits exactly and leave
    // stoull no sign or blank to accept.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw std::invalid_argument("a hash is 16 hex digits");
    return std::stoull(text, nullptr, 16);
}

// Folds a line into the running checksum by hashing the old sum, then the text, so the order of
// the lines counts as well as their content.
uint64_t lineSum(uint64_t sum, const std::string& text) {
    Fnv1a h;
    h.value(sum);
    h.text(text);
    return h.digest();
}

nlohmann::ordered_json headerToJson(const RecordHeader& h) {
    return {{"format", kRecordFormat},
            {"version", kRecordVersion},
            {"game", h.game},
            {"content", h.content},
            {"seed", h.seed},
            {"scene", h.scene},
            {"afterStart", h.afterStart},
            {"levels", h.levels},
            {"frames", h.frames},
            {"autoplay", h.autoplay},
            {"window", h.window},
            {"clock", h.clockMs},
            {"utcOffset", h.utcOffset}};
}

// Throws std::invalid_argument for a line that is not a header of this format; leaves
// the build comparison to the caller.
RecordHeader headerFromJson(const json& j) {
    RecordHeader h;
    h.game = field<std::string>(j, "game");
    h.content = field<std::string>(j, "content");
    h.seed = field<uint64_t>(j, "seed");
    h.scene = field<std::string>(j, "scene");
    h.afterStart = field<std::string>(j, "afterStart");
    h.levels = field<int>(j, "levels");
    h.frames = field<int>(j, "frames");
    h.autoplay = field<bool>(j, "autoplay");
    h.window = field<bool>(j, "window");
    h.clockMs = field<int64_t>(j, "clock");
    h.utcOffset = field<int64_t>(j, "utcOffset");
    if (h.levels < 0 || h.frames < 0) throw std::invalid_argument("negative counts");
    return h;
}

// Reads the body line by line into `record`; throws std::invalid_argument with the
// damage found.
class BodyReader {
public:
    explicit BodyReader(Record& record) : record_(record) {}

    // Sorts a line by the key it holds. The end line is taken before the checksum moves on, since
    // it carries the sum of the lines above it; a line with no known key is read as frames.
    void read(const std::string& text) {
        json j = json::parse(text, nullptr, false);
        if (!j.is_object()) throw std::invalid_argument("not a JSON object");
        if (j.contains("run")) return beginRun(j, text);
        if (!run_) throw std::invalid_argument("input outside a run");
        if (j.contains("end")) return endRun(j);
        sum_ = lineSum(sum_, text);
        if (j.contains("tap")) return tap(j);
        // After 60 frames read, steps_ is 60, and that becomes the step of the check.
        if (j.contains("check"))
            return run_->checks.push_back({steps_, fromHex(field<std::string>(j, "check"))});
        frames(j);
    }
    bool inRun() const { return run_ != nullptr; }

private:
    void beginRun(const json& j, const std::string& text) {
        if (run_) throw std::invalid_argument("a run starts before the last one ended");
        RecordedRun& run = record_.runs.emplace_back();
        run.index = field<int>(j, "run");
        run.seed = field<uint64_t>(j, "seed");
        const json data = field<json>(j, "data");
        if (!data.is_object()) throw std::invalid_argument("\"data\" is an object of files");
        for (const auto& [name, value] : data.items()) {
            if (!safeDataFileName(name)) throw std::invalid_argument("a data file may not be named " + name);
            if (!value.is_string()) throw std::invalid_argument("a data file is text");
            run.data[name] = value.get<std::string>();
        }
        // Set once the start line has passed its checks. The pointer into the vector stays good
        // because no other run is added until endRun clears it.
        run_ = &run;
        steps_ = 0;
        previous_ = rp::InputFrame{};
        sum_ = lineSum(0, text);
    }
    void endRun(const json& j) {
        // Frame lines with n 3, no n and n 2 must end with 6 steps.
        if (field<uint64_t>(j, "steps") != steps_)
            throw std::invalid_argument("the step count does not add up");
        if (fromHex(field<std::string>(j, "sum")) != sum_)
            throw std::invalid_argument("the checksum does not match");
        run_->steps = steps_;
        run_->result = j.value("result", json());
        run_ = nullptr;
    }
    void tap(const json& j) {
        auto v = field<std::vector<float>>(j, "tap");
        if (v.size() != 4) throw std::invalid_argument("a tap is [x, y, w, h]");
        // The writer leaves out `in` and `screen` when they are false, so a missing one reads as
        // false.
        run_->taps.push_back(
            {steps_, j.value("in", 0) == 1, j.value("screen", 0) == 1, {v[0], v[1]}, {v[2], v[3]}});
    }
    void frames(const json& j) {
        const uint64_t n = j.contains("n") ? field<uint64_t>(j, "n") : 1;
        if (n == 0) throw std::invalid_argument("an empty run of frames");
        previous_ = rp::frameFromJson(j, previous_);
        run_->input.push_back({n, previous_});
        steps_ += n;
    }

    Record& record_;
    RecordedRun* run_ = nullptr;
    uint64_t steps_ = 0;
    uint64_t sum_ = 0;
    rp::InputFrame previous_;
};

}  // namespace

std::optional<Record> readRecord(const fs::path& file, const RecordHeader& build, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    std::string text;
    if (!std::getline(in, text)) {
        why = "is empty";
        return std::nullopt;
    }
    // With exceptions off, a failed parse gives a value that is not an object, so broken JSON gets
    // the same answer as a foreign file.
    json first = json::parse(text, nullptr, false);
    if (!first.is_object() || first.value("format", "") != kRecordFormat) {
        why = "is not a record of this game";
        return std::nullopt;
    }
    Record record;
    try {
        // The version goes first, so that a record of another format is named as such and not
        // called damaged for the fields it lacks.
        if (field<int>(first, "version") != kRecordVersion)
            throw std::runtime_error("record format " + first["version"].dump() + ", this build reads " +
                                     std::to_string(kRecordVersion));
        // The build first: an older build's header may lack what this one writes.
        const auto game = field<std::string>(first, "game"), content = field<std::string>(first, "content");
        if (game != build.game || content != build.content)
            throw std::runtime_error("game " + game + " content " + content + ", this build is game " +
                                     build.game + " content " + build.content);
        record.header = headerFromJson(first);
    } catch (const std::runtime_error& e) {
        why = std::string("was recorded by another build of the game (") + e.what() + ")";
        return std::nullopt;
    } catch (const std::invalid_argument& e) {
        why = std::string("is damaged at line 1: ") + e.what();
        return std::nullopt;
    }

    BodyReader body(record);
    int lineNo = 1;
    try {
        while (std::getline(in, text)) {
            ++lineNo;
            // Every line a writer finishes ends in a newline: one without is cut short.
            if (in.eof()) break;
            body.read(text);
        }
    } catch (const std::exception& e) {
        why = "is damaged at line " + std::to_string(lineNo) + ": " + e.what();
        return std::nullopt;
    }
    // A record with levels 0 still holds one run; one with levels 3 holds three.
    const size_t expected = record.header.levels > 0 ? static_cast<size_t>(record.header.levels) : 1;
    if (body.inRun() || record.runs.size() < expected) {
        // An open run is already in the list, one not begun is not: with 2 of 3 runs finished,
        // both cases name run 3.
        why = "is truncated: it ends in the middle of run " +
              std::to_string(body.inRun() ? record.runs.size() : record.runs.size() + 1);
        return std::nullopt;
    }
    if (record.runs.size() > expected) {
        why = "is damaged: it holds more runs than its header says";
        return std::nullopt;
    }
    return record;
}

bool RecordWriter::open(const fs::path& file, const RecordHeader& header, std::string& why) {
    path_ = file;
    // Binary on both sides keeps the newline a single byte. Writes that fail after this show up in
    // close(), as the stream keeps its error state.
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        why = "cannot be written";
        return false;
    }
    out_ << headerToJson(header).dump() << '\n';
    return true;
}

template <class Json>
void RecordWriter::line(const Json& value) {
    // Dumped once for both the sum and the file, because the reader sums the line as it stands
    // there, without its newline.
    const std::string text = value.dump();
    sum_ = lineSum(sum_, text);
    out_ << text << '\n';
}

void RecordWriter::beginRun(int index, uint64_t seed, const DataFiles& data) {
    pending_ = {};
    written_ = rp::InputFrame{};
    sum_ = 0;
    run_ = index;
    line(nlohmann::ordered_json{{"run", index}, {"seed", seed}, {"data", data}});
}

// Holds equal frames back as a count. Frames A, A, A, B write one line for A with n 3 when B
// arrives; B then waits for the next flush.
void RecordWriter::frame(const rp::InputFrame& frame) {
    if (pending_.count > 0 && rp::sameFrame(frame, pending_.frame)) {
        ++pending_.count;
        return;
    }
    flushFrames();
    pending_ = {1, frame};
}

// Has to run before a tap, hash or end line is written, or the reader would place that line at too
// early a step. The count returns to 0, so even an equal frame after a tap opens a new line.
void RecordWriter::flushFrames() {
    if (pending_.count == 0) return;
    json j = rp::frameToJson(pending_.frame, written_);
    if (pending_.count > 1) j["n"] = pending_.count;
    line(j);
    written_ = pending_.frame;
    pending_.count = 0;
}

void RecordWriter::tap(const RecordedTap& tap) {
    flushFrames();
    json j = {{"tap", {tap.at.x, tap.at.y, tap.window.x, tap.window.y}}};
    if (tap.inInput) j["in"] = 1;
    if (tap.screen) j["screen"] = 1;
    line(j);
}

void RecordWriter::check(const StateCheck& check) {
    flushFrames();
    line(json{{"check", hex(check.hash)}});
}

void RecordWriter::endRun(uint64_t steps, const std::string& result) {
    flushFrames();
    using ordered = nlohmann::ordered_json;
    // A non-empty `result` must be JSON, or parse() throws; the ordered type keeps its keys in
    // their printed order.
    const ordered summary = result.empty() ? ordered() : ordered::parse(result);
    // Written without line(), so that the sum does not have to cover the line that holds it.
    out_ << ordered{{"end", run_}, {"steps", steps}, {"result", summary}, {"sum", hex(sum_)}}.dump() << '\n';
    out_.flush();
}

bool RecordWriter::close(std::string& why) {
    // Flushed before the state is read, so that a failure to write the buffered rest counts too.
    out_.flush();
    const bool ok = static_cast<bool>(out_);
    out_.close();
    if (!ok) why = "could not be written whole";
    return ok;
}

}  // namespace content
