/*
 * Records a level played by the bot, plays the file back with the bot off, and compares the two
 * runs step by step. Both passes go through content::runLevel and differ in the hooks set on
 * RunOptions: wrapInput puts in the recording or the replaying input, and beforeStep notes where
 * the runners stand. The file and its header belong to the fixture, so a test has to call record()
 * before replay(). Replaying in an arena with a slower husband shows what happens once the world
 * stops matching.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BotArena.h"
#include "content/bot/LevelRun.h"
#include "content/replay/RecordFile.h"
#include "content/replay/RunInput.h"
#include "content/replay/ScratchDir.h"
#include "husband/AICube.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "runner/PlayerCube.h"

namespace {

using Type = game::Hurdle::HurdleType;

// Where both runners stand before every step of a level.
struct Positions {
    // Entry i is the position before step i, so the two runs compare entry by entry and an index
    // doubles as a step number.
    std::vector<glm::vec3> wife, husband;
    template <class T>
    static glm::vec3 of(rp::World& w) {
        T* t = w.findFirst<T>();
        // A runner who is not found still gets an entry, a far-off one, which keeps both lists at
        // one entry per step.
        return t ? t->object().transform.position() : glm::vec3(-1e9f);
    }
    void take(rp::World& w) {
        wife.push_back(of<game::PlayerCube>(w));
        husband.push_back(of<game::AICube>(w));
    }
};

// A wall across the whole way and no hits to spare: the revival screen comes up and the
// bot taps its button, so the run needs its taps as much as its keys and swipes.
content::RunOptions revivalArena(float husbandSpeed = 10.5f) {
    content::RunOptions options;
    // The speed is captured by value because the lambda is called after this function has
    // returned.
    options.loadLevel = [husbandSpeed](rp::World& w) {
        bottest::ArenaOptions a;
        a.hitsToFall = 0;
        a.husbandSpeed = husbandSpeed;
        a.hurdle = bottest::ArenaOptions::Hurdle{Type::SOLID, 6.0f, true};
        bottest::buildArena(w, a);
    };
    return options;
}

struct Replays : ::testing::Test {
    // Has to stay above `file`, whose initialiser reads it: members are initialised in the order
    // they are declared.
    content::ScratchDir dir;
    std::filesystem::path file = dir.path() / "level.rec";
    content::RecordHeader build;

    Replays() {
        // One header serves for writing and for reading, so the record is read back as the same
        // build's.
        build.content = "feedfacefeedface";
        build.levels = 1;
    }

    // `options` is a copy, so the hooks added here, which refer to locals, do not stay with the
    // caller. The returned JSON line is also stored as the end of the run.
    std::string record(content::RunOptions options, uint64_t seed, Positions& seen) {
        content::RecordWriter writer;
        std::string why;
        EXPECT_TRUE(writer.open(file, build, why)) << why;
        std::shared_ptr<content::RecordingInput> input;
        options.onStart = [&](rp::World&, int level, uint64_t s, const std::filesystem::path& data) {
            writer.beginRun(level, s, content::readDataFiles(data));
        };
        options.wrapInput = [&](rp::World& w, std::shared_ptr<rp::InputBackend> script) {
            // Also kept outside the hook, because the step count is asked of it once the level is
            // over.
            input = content::RecordingInput::install(w, std::move(script), writer);
            return input;
        };
        options.beforeStep = [&](rp::World& w) {
            seen.take(w);
            return true;
        };
        const std::string line = content::toJson(content::runLevel(1, seed, true, options));
        writer.endRun(input->steps(), line);
        EXPECT_TRUE(writer.close(why)) << why;
        return line;
    }

    // Plays the record with nobody at the controls; `input` tells how it went.
    std::string replay(content::RunOptions options, Positions& seen,
                       std::shared_ptr<content::ReplayInput>& input) {
        std::string why;
        std::optional<content::Record> r = content::readRecord(file, build, why);
        if (!r) {
            ADD_FAILURE() << why;
            return "";
        }
        // Moved into the fixture because it is needed after this returns: the caller goes on
        // asking `input`, which was built from this run, and one test makes its message from the
        // record.
        record_ = std::move(*r);
        const content::RecordedRun& run = record_.runs.at(0);
        // The backend offered by runLevel is ignored; the replaying input takes its place.
        options.wrapInput = [&](rp::World& w, std::shared_ptr<rp::InputBackend>) {
            input = std::make_shared<content::ReplayInput>(w, run);
            return input;
        };
        options.beforeStep = [&](rp::World& w) {
            // Asked before anything else, so a mismatch found during one step ends the level at
            // the next call. The step that did not match therefore still has its positions taken.
            if (input->diverged()) return false;
            input->beforeStep();
            seen.take(w);
            return true;
        };
        // Level and seed come from the record, and false keeps the bot off, so the moves have to
        // come from the file.
        return content::toJson(content::runLevel(run.index, run.seed, false, options));
    }

    content::Record record_;
};

}  // namespace

TEST_F(Replays, ARecordedLevelPlaysBackFrameForFrameWithNobodyAtTheControls) {
    Positions recorded, replayed;
    const std::string line = record(revivalArena(), 4, recorded);
    // Without a revival the record would hold no tap that mattered, and the test would prove less.
    ASSERT_NE(line.find("\"revived\":1"), std::string::npos) << "the bot's tap revived her: " << line;

    std::shared_ptr<content::ReplayInput> input;
    EXPECT_EQ(replay(revivalArena(), replayed, input), line);
    EXPECT_FALSE(input->diverged()) << "at " << input->divergedAt();
    EXPECT_TRUE(input->finished());
    ASSERT_EQ(replayed.wife.size(), recorded.wife.size());
    // Exact equality with no tolerance: a replay has to give the very same floats, not close ones.
    EXPECT_TRUE(replayed.wife == recorded.wife);
    EXPECT_TRUE(replayed.husband == recorded.husband);
}

// A build whose husband runs a little slower no longer plays the record: the first
// state hash after he has moved differently says so, and the level stops there.
TEST_F(Replays, AWorldThatPlaysDifferentlyStopsAtTheFirstHashAfterItDiffers) {
    Positions recorded, replayed;
    record(revivalArena(), 4, recorded);

    std::shared_ptr<content::ReplayInput> input;
    // His speed is the only difference, 10.4 against the recorded 10.5.
    const std::string line = replay(revivalArena(10.4f), replayed, input);
    ASSERT_TRUE(input->diverged()) << line;
    size_t first = 0;
    while (first < replayed.husband.size() && replayed.husband[first] == recorded.husband[first]) ++first;
    ASSERT_LT(first, replayed.husband.size()) << "he ran the same";
    // Rounds `first` up to a multiple of kCheckEvery, the next step with a hash to compare. If
    // kCheckEvery were 60, a first difference at 130 would give (130 + 59) / 60 * 60 = 180, while
    // one at 120 would stay 120.
    const uint64_t check = (first + content::kCheckEvery - 1) / content::kCheckEvery * content::kCheckEvery;
    EXPECT_EQ(input->divergedAt(), check) << "he first stood elsewhere before step " << first;
    // Steps 0 to `check` each left an entry, hence the one more.
    EXPECT_EQ(replayed.husband.size(), check + 1) << "no step is played past the one that did not match";
    EXPECT_EQ(content::divergenceMessage(record_, record_.runs[0], input->divergedAt()),
              "the replay no longer matches this build in level 1 at frame " + std::to_string(check));
}
