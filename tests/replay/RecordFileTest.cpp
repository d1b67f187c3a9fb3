/*
 * Writes a small record file, reads it back, and then damages it in different ways to check the
 * reason given for refusing it. The fixture writes two runs before each record test, so a test
 * starts from a good file on disk and the header it must be read with. The reader compares that
 * header with the one in the file, so both sides have to use the same build values. The last test
 * stands apart and checks which data files are taken from a folder and written to one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "FileText.h"
#include "content/replay/DataFiles.h"
#include "content/replay/RecordFile.h"
#include "content/replay/ScratchDir.h"

namespace fs = std::filesystem;
using content::Record;
using content::RecordHeader;

namespace {

using testfiles::slurp;
using testfiles::spit;

// A record of two levels with a little of everything: runs of equal frames, a swipe,
// a held key, a tap on the screen, a state hash, a resized window and a starting record.
struct RecordFiles : ::testing::Test {
    content::ScratchDir dir;
    fs::path file = dir.path() / "run.rec";
    RecordHeader build;

    void SetUp() override {
        build.content = "00000000000000aa";
        build.levels = 2;
        build.seed = 9;
        content::RecordWriter w;
        std::string why;
        // A fatal failure in SetUp keeps the test body from running, so no test reads a
        // half-written file.
        ASSERT_TRUE(w.open(file, build, why)) << why;
        for (int level = 1; level <= 2; ++level) {
            // Seeds are 8 + level, so the runs carry 9 and 10 and cannot be mistaken for each
            // other.
            w.beginRun(level, 8 + level, {{"GameData.json", "{\"coins\": 12}\n"}});
            rp::InputFrame idle;
            for (int i = 0; i < 30; ++i) w.frame(idle);
            rp::InputFrame swipe;
            swipe.touches.push_back({0, {540.0f, 960.0f}, {0.0f, 0.0f}, rp::TouchPhase::Began});
            w.frame(swipe);
            rp::InputFrame jump;
            jump.held[static_cast<int>(rp::Key::Up)] = jump.pressed[static_cast<int>(rp::Key::Up)] = true;
            // Steps count from 0: the idle frames are 0 to 29, the swipe is 30 and the jump 31.
            // The tap belongs to step 31 and is therefore written ahead of that frame.
            w.tap({31, true, true, {100.0f, 200.5f}, {540.0f, 960.0f}});
            w.frame(jump);
            w.check({32, 0x0123456789abcdefull});
            rp::InputFrame resized;
            resized.screenSize = {720.0f, 1280.0f};
            for (int i = 0; i < 3; ++i) w.frame(resized);
            // 30 idle frames, the swipe, the jump and 3 resized frames add up to 35, the total the
            // reader checks against.
            w.endRun(35, R"({"level":1,"seed":9,"result":"caught"})");
        }
        ASSERT_TRUE(w.close(why)) << why;
    }
};

}  // namespace

TEST_F(RecordFiles, WhatIsWrittenReadsBack) {
    std::string why;
    std::optional<Record> r = content::readRecord(file, build, why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->header.seed, 9u);
    EXPECT_EQ(r->header.levels, 2);
    ASSERT_EQ(r->runs.size(), 2u);
    const content::RecordedRun& run = r->runs[1];
    EXPECT_EQ(run.index, 2);
    EXPECT_EQ(run.seed, 10u);
    EXPECT_EQ(run.data.at("GameData.json"), "{\"coins\": 12}\n");
    EXPECT_EQ(run.steps, 35u);
    // Four groups: 30 idle, 1 swipe, 1 jump and 3 resized.
    ASSERT_EQ(run.input.size(), 4u) << "equal frames are one line";
    EXPECT_EQ(run.input[0].count, 30u);
    EXPECT_EQ(run.input[3].count, 3u);
    EXPECT_EQ(run.input[3].frame.screenSize, glm::vec2(720.0f, 1280.0f));
    ASSERT_EQ(run.taps.size(), 1u);
    EXPECT_EQ(run.taps[0].step, 31u);
    EXPECT_EQ(run.taps[0].at, glm::vec2(100.0f, 200.5f));
    EXPECT_TRUE(run.taps[0].inInput);
    EXPECT_TRUE(run.taps[0].screen);
    ASSERT_EQ(run.checks.size(), 1u);
    EXPECT_EQ(run.checks[0].step, 32u);
    // This hash needs 57 bits, more than a double holds exactly, so a trip through a
    // floating-point number would change it.
    EXPECT_EQ(run.checks[0].hash, 0x0123456789abcdefull);
    EXPECT_EQ(run.result["result"], "caught");
}

// Each way a file can be wrong gives its own plain reason and no record to play.
TEST_F(RecordFiles, FilesThatCannotBePlayedSaySoAndYieldNothing) {
    const std::string good = slurp(file);
    // Swaps the first occurrence only, so a text found in both runs changes in the first. The text
    // has to be present, since replace throws on a position of npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const size_t secondLine = good.find('\n') + 1;
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"cut in the middle of a line", good.substr(0, good.size() / 2), "is truncated"},
        {"cut after a whole line", good.substr(0, good.rfind('\n', good.size() - 2) + 1), "is truncated"},
        {"header alone", good.substr(0, secondLine), "is truncated"},
        {"another game version", replaced("\"game\":\"0.1.0\"", "\"game\":\"0.0.1\""), "another build"},
        {"other content", replaced("00000000000000aa", "00000000000000bb"), "another build"},
        {"a newer record format", replaced("\"version\":1", "\"version\":2"), "another build"},
        {"a frame changed", replaced("{\"n\":30}", "{\"n\":30,\"h\":1}"), "checksum does not match"},
        {"a step lost", replaced("{\"n\":30}", "{\"n\":29}"), "step count does not add up"},
        {"a data file outside the folder", replaced("GameData.json", "../GameData.json"), "may not be named"},
        {"a line that is not JSON", replaced("{\"n\":30}", "{\"n\":30"), "damaged at line 3"},
        {"not a record", "PNG\n", "is not a record"},
        {"empty", "", "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spit(file, c.text);
        std::string why;
        EXPECT_FALSE(content::readRecord(file, build, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
    }
}

TEST(DataFiles, OnlyPlainRecordFilesAreTakenAndWritten) {
    content::ScratchDir from, to;
    // Each file holds its own name, so a mixed-up pair would show. The log, the temporary file and
    // the set-aside corrupt copy must be left out, which leaves 2 of 5.
    for (const char* name : {"GameData.json", "preferences.json", "analytics.jsonl", ".GameData.json.tmp-1-2",
                             "GameData.json.corrupt-20260101T000000"})
        spit(from.path() / name, name);
    content::DataFiles files = content::readDataFiles(from.path());
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("preferences.json"), "preferences.json");

    ASSERT_TRUE(content::writeDataFiles(to.path(), files));
    EXPECT_EQ(content::readDataFiles(to.path()), files);
    EXPECT_FALSE(content::writeDataFiles(to.path(), {{"../escape.json", "x"}}));
    // The false result alone would not show that nothing was written, so the folder above is
    // checked too.
    EXPECT_FALSE(fs::exists(to.path().parent_path() / "escape.json"));
}
