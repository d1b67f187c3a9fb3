/*
 * Checks how the saved record travels between GameData.json and the container across runs of the
 * game. A run is set up by startRun(), the loader reads the file on the first step, and quit()
 * writes the container back. Whatever a run should find on disk, or any read error, therefore has
 * to be in place before that first step. The authored record is what a run falls back on whenever
 * the file is absent, damaged or unreadable, so most tests tell authored() and played() apart to
 * see which one won.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/DataContainer.h"
#include "data/GameData.h"
#include "data/LoadingManager.h"
#include "platform/storage/StorageFixture.h"

using namespace game;
using nlohmann::json;

namespace {

// What a level designer might author as the first start's record.
GameData authored() {
    // Only the first prop starts unlocked and prices rise by 100 a row, so row 3 costs 300.
    // freePropSet keeps its default of false.
    GameData d;
    d.coins = 25;
    d.diamonds = 1;
    d.sound = true;
    d.music = true;
    for (int i = 0; i < Prop::kPropCount; ++i)
        d.unlockProps.push_back({static_cast<Prop::PropName>(i), 100 * i, i == 0, false});
    d.freeTryPropIndex = 2;
    return d;
}

// Every field away from both the zero record and the authored one.
GameData played() {
    // Row i costs 50 + i, odd rows are unlocked and only row 5 is free for one run. No field here
    // may equal its authored counterpart by accident except music, or a lost value could pass for
    // a restored one.
    GameData d;
    d.coins = 1234567;
    d.diamonds = -3;
    d.sound = false;
    d.music = true;
    for (int i = 0; i < Prop::kPropCount; ++i)
        d.unlockProps.push_back({static_cast<Prop::PropName>(i), 50 + i, i % 2 == 1, i == 5});
    d.unlockProps.push_back({Prop::SHOE, 9, true, true});  // a longer table is still a table
    d.freeTryPropIndex = 6;
    return d;
}

// One run of the game's start: the container asset with its authored record, and the
// start scene's loader with its (inactive) loading screen.
struct SaveData : rp::testing::StorageFixture {
    // In seconds: at the 60 steps a second the tests count with, the wait lasts 60 steps.
    static constexpr float kWait = 1.0f;
    DataContainer* container = nullptr;
    rp::SceneObject* loadingScreen = nullptr;

    // Begins a run on whatever files are in the directory, without reading them yet. container and
    // loadingScreen are pointed at this run's objects, so a pointer taken from an earlier run must
    // not be used after this call.
    void startRun() {
        restart();
        // Tests compare the log's exact lines, so they have to start from an empty one.
        world->log().clear();
        container =
            &world->asset<DataContainer>("DataContainer", [](DataContainer& c) { c.gameData = authored(); });
        loadingScreen = &world->create("loading screen");
        // Starts hidden, so that finding it active later shows the loader got as far as opening
        // it.
        loadingScreen->setActive(false);
        // The loader's fields are filled in after add() but before any step, because it uses them
        // from its first frame on.
        auto& loader = world->create("LoadingManager").add<LoadingManager>();
        loader.dataContainer = container;
        loader.loadingManager = loadingScreen;
        loader.wait = kWait;
    }
    void step(int frames = 1) { world->run(frames); }
    // Parses the file as it is on disk, past the game's own reader. Text that is not JSON throws
    // and fails the test.
    json stored() { return json::parse(readRaw("GameData.json")); }
};

}  // namespace

TEST(GameDataRecord, ConstructedAllZeroFalseAndEmpty) {
    GameData d;
    EXPECT_EQ(d.coins, 0);
    EXPECT_EQ(d.diamonds, 0);
    EXPECT_FALSE(d.sound || d.music || d.freePropSet);
    EXPECT_TRUE(d.unlockProps.empty());
    EXPECT_EQ(d.freeTryPropIndex, 0);
}

TEST_F(SaveData, AFullRecordComesBackWholeInTheNextRun) {
    startRun();
    step();
    container->gameData = played();
    container->gameData.freePropSet = true;
    world->quit();
    // Row 3 of played(): 50 + 3 = 53 coins, unlocked because 3 is odd, not free because only row 5
    // is. Comparing raw JSON pins the field names, which a round trip through the game's own code
    // would not notice changing.
    EXPECT_EQ(stored()["unlockProps"][3],
              (json{{"propName", 3}, {"coins_value", 53}, {"unlock", true}, {"freeForOneRun", false}}))
        << "field names are the record's";

    startRun();
    step();
    EXPECT_TRUE(world->log().contains("File exist"));
    EXPECT_EQ(container->gameData, played());
    EXPECT_TRUE(world->log().errors().empty());
}

TEST_F(SaveData, AFirstStartPlaysOnTheAuthoredRecordAndSavesOnlyAtQuit) {
    startRun();
    step();
    EXPECT_TRUE(world->log().contains("The file is not exist"));
    EXPECT_EQ(container->gameData, authored());
    container->gameData.coins += 3;  // coins collected, no result screen reached
    // Five seconds is well past the one second wait, so the loading screen is up and still no file
    // has been written.
    step(5 * 60);
    EXPECT_TRUE(files().empty()) << "nothing is saved before the first save point";
    EXPECT_TRUE(loadingScreen->activeSelf());
    world->quit();
    // 25 authored coins and 3 collected make 28 in the file.
    GameData expected = authored();
    expected.coins += 3;
    EXPECT_EQ(gameDataFromJson(stored()), expected);
}

TEST_F(SaveData, TheLoadingScreenComesAfterTheWait) {
    startRun();
    step();  // the loader's first frame
    // With the first frame this makes 60 steps, one short of the end of the wait, which is counted
    // from that first frame. The 61st step opens the screen.
    step(59);
    EXPECT_FALSE(loadingScreen->activeSelf());
    step();
    EXPECT_TRUE(loadingScreen->activeSelf()) << "one second after the first frame";
}

TEST_F(SaveData, EveryStoredRecordCarriesNoFreePropSet) {
    // Set in the authored asset, in a record read back, and in memory before quit.
    GameData marked = played();
    marked.freePropSet = true;
    writeRaw("GameData.json", toJson(marked).dump());
    startRun();
    EXPECT_FALSE(container->gameData.freePropSet) << "cleared when the asset loads";
    step();
    // Matching coins prove the stored record was really read. Without this the flag could look
    // right merely because the file was ignored.
    ASSERT_EQ(container->gameData.coins, marked.coins);
    container->gameData.freePropSet = true;
    world->quit();
    EXPECT_EQ(stored()["freePropSet"], false);
}

TEST_F(SaveData, ADamagedRecordIsKeptAsideAndTheStartGoesOn) {
    // Each case below spoils one thing in a copy of this good record, so a rejection can only come
    // from that one thing.
    json good = toJson(played());
    auto with = [&](const char* field, json value) {
        json v = good;
        v[field] = std::move(value);
        return v.dump();
    };
    auto withRow = [&](int row, const char* field, json value) {
        json v = good;
        v["unlockProps"][row][field] = std::move(value);
        return v.dump();
    };
    auto without = [&](const char* field) {
        json v = good;
        v.erase(field);
        return v.dump();
    };
    json shortTable = good;
    // Leaves a single row of the eight.
    shortTable["unlockProps"].erase(shortTable["unlockProps"].begin() + 1, shortTable["unlockProps"].end());
    struct Case {
        const char* form;
        std::string content;
    };
    // Several values sit just past a limit: 4294967296 is 2 to the 32nd, and 7 is one past the
    // last prop, 6. Row 1 holding propName 3 names a real prop but in the wrong place. Row 7
    // exists only because played() adds an eighth row, so the extra rows are checked too.
    const std::vector<Case> cases = {
        {"truncated", good.dump().substr(0, 40)},
        {"not JSON", "coins=12"},
        {"empty", ""},
        {"not a record", "[1, 2, 3]"},
        {"a field missing", without("diamonds")},
        {"coins as text", with("coins", "12")},
        {"coins with a fraction", with("coins", 3.5)},
        {"coins beyond 32 bits", with("coins", 4294967296LL)},
        {"sound as a number", with("sound", 1)},
        {"the prop table not a list", with("unlockProps", json::object())},
        {"a prop table shorter than seven rows", shortTable.dump()},
        {"a row not a record",
         [&] {
             json v = good;
             v["unlockProps"][2] = 5;
             return v.dump();
         }()},
        {"a row's unlock as text", withRow(4, "unlock", "yes")},
        {"a propName past the last prop", withRow(6, "propName", 7)},
        {"a negative propName", withRow(7, "propName", -1)},
        {"a row out of place", withRow(1, "propName", 3)},
        {"a free-try index that names no prop", with("freeTryPropIndex", 7)},
        {"freePropSet missing", without("freePropSet")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Clears the file the previous case left aside, which would otherwise break the count of
        // one file below.
        std::filesystem::remove_all(dir);
        writeRaw("GameData.json", c.content);
        startRun();
        step();
        EXPECT_EQ(container->gameData, authored());
        auto errors = world->log().errors();
        ASSERT_EQ(errors.size(), 1u) << "one clear line";
        EXPECT_NE(errors[0].find("GameData.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("kept aside"), std::string::npos) << errors[0];
        auto names = files();
        // The damaged file has been renamed, not copied: nothing is left under the original name
        // until the next save.
        ASSERT_EQ(names.size(), 1u);
        std::string aside = *names.begin();
        // rfind with position 0 matches only at the start, so whatever follows the prefix in the
        // name is left open.
        EXPECT_EQ(aside.rfind("GameData.json.corrupt-", 0), 0u) << aside;
        EXPECT_EQ(readRaw(aside), c.content) << "nothing is lost";
        // Added to the first step this makes 61, the step on which the wait ends.
        step(60);
        EXPECT_TRUE(loadingScreen->activeSelf()) << "the start still reaches the loading screen";
        world->quit();
        EXPECT_EQ(gameDataFromJson(stored()), authored()) << "and the next save is readable";
    }
}

TEST_F(SaveData, TheSavedRecordIsReadOnceAtTheStart) {
    struct Case {
        const char* form;
        // nullopt means no file at all, which differs from a file with empty content.
        std::optional<std::string> content;
        std::vector<std::string> lines;  // the start's lines, errors shown by their start
    };
    const std::vector<Case> cases = {
        {"a record", toJson(played()).dump(), {"File exist"}},
        {"no record", std::nullopt, {"The file is not exist"}},
        {"a damaged record",
         "{\"coins\": 7",
         {"error: save store: GameData.json is not valid JSON; kept aside"}},
        {"JSON that is no record",
         "[1]",
         {"File exist", "error: save store: GameData.json cannot be read as a GameData record"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::filesystem::remove_all(dir);
        if (c.content) writeRaw("GameData.json", *c.content);
        startRun();
        // As the game's set-up does before the first frame, then the start scene's loader.
        LoadingManager::LoadSavedRecord(*world, *container);
        // Covers the loader's own first frame. If it read the file again, its lines would be
        // logged a second time and the count below would be off.
        step(2);
        const auto& lines = world->log().lines();
        ASSERT_EQ(lines.size(), c.lines.size()) << ::testing::PrintToString(lines);
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
        // "File exist" alone means the record was accepted. When an error follows it, the JSON
        // parsed but was no record, and the authored values must stay.
        EXPECT_EQ(container->gameData,
                  c.content && c.lines.size() == 1 && c.lines[0] == "File exist" ? played() : authored());
    }
}

TEST_F(SaveData, ARecordThatCannotBeReadIsNeverSavedOverAndThePlayGoesOn) {
    GameData progress = played();
    progress.coins = 777;
    writeRaw("GameData.json", toJson(progress).dump());
    const std::string before = readRaw("GameData.json");
    startRun();
    // Set between startRun() and the first step, since the loader reads the file in that step.
    store().simulateReadError(EIO);
    ::testing::internal::CaptureStderr();
    step();
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string line =
        "error: save store: cannot read GameData.json: " + std::string(std::strerror(EIO)) +
        "; it is left as it is and nothing is saved over it in this run";
    EXPECT_EQ(world->log().lines(), std::vector<std::string>{line}) << "not reported as absent";
    EXPECT_EQ(said, line + "\n");
    EXPECT_EQ(container->gameData, authored()) << "the run plays on the authored record";

    container->gameData.coins += 100;
    // Refusing the save matters because the container now holds authored coins plus 100, and
    // writing that would wipe out the 777.
    EXPECT_FALSE(container->Save()) << "a save point";
    step(60);
    EXPECT_TRUE(loadingScreen->activeSelf()) << "the start still reaches the loading screen";
    world->quit();
    EXPECT_EQ(readRaw("GameData.json"), before) << "the player's 777 coins are still on disk";
    // An unreadable file is not treated as a damaged one, so no copy is set aside either.
    EXPECT_EQ(files(), (std::set<std::string>{"GameData.json"}));

    startRun();
    step();
    EXPECT_EQ(container->gameData, progress) << "the next run that can read it goes on from it";
}
