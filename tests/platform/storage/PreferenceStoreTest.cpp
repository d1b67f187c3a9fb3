/*
 * Checks integer preferences kept in one JSON table, preferences.json, through the fixture's store
 * and restarts. A set is written to disk at once and a get falls back to the caller's default, so
 * most tests set or plant a file, restart, and read again. A file that does not parse, or holds
 * one unusable entry, is refused as a whole and moved aside, after which the next set starts a new
 * file. When writing fails, the value still holds in memory for the run.
 */
#include <limits>

#include "StorageFixture.h"

using namespace rp;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
struct Preferences : rp::testing::StorageFixture {};
}  // namespace

TEST_F(Preferences, AnAbsentKeyReadsAsZeroOrTheGivenDefault) {
    EXPECT_EQ(prefs().getInt("CheckDailyReward"), 0);
    EXPECT_EQ(prefs().getInt("CheckDailyReward", 7), 7);
    EXPECT_FALSE(prefs().hasKey("CheckDailyReward"));
    // Even the directory is not made by a read; it appears with the first set.
    EXPECT_FALSE(fs::exists(dir)) << "reading writes nothing";
    EXPECT_TRUE(world->log().lines().empty());
}

TEST_F(Preferences, ValuesSetInOneRunReadInTheNext) {
    prefs().setInt("CheckDailyReward", 3);
    prefs().setInt("CheckCoinTimeReward", std::numeric_limits<int>::min());
    prefs().setInt("CheckCashTimeReward", std::numeric_limits<int>::max());
    // Sets a key a second time: the file must hold 4 and a single entry for it.
    prefs().setInt("CheckDailyReward", 4);
    EXPECT_EQ(json::parse(readRaw("preferences.json")),
              (json{{"CheckCashTimeReward", std::numeric_limits<int>::max()},
                    {"CheckCoinTimeReward", std::numeric_limits<int>::min()},
                    {"CheckDailyReward", 4}}))
        << "each set is on disk at once";
    restart();
    EXPECT_EQ(prefs().getInt("CheckDailyReward"), 4);
    EXPECT_EQ(prefs().getInt("CheckCoinTimeReward"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs().getInt("CheckCashTimeReward", 1), std::numeric_limits<int>::max());
    EXPECT_TRUE(prefs().hasKey("CheckDailyReward"));
    EXPECT_EQ(files(), (std::set<std::string>{"preferences.json"}));
}

TEST_F(Preferences, ADamagedFileIsKeptAsideAndEveryKeyReadsAsItsDefault) {
    struct Case {
        const char* form;
        std::string content;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"truncated", R"({"CheckDailyReward": 3, "Check)", "is not valid JSON"},
        {"not JSON", "daily=3", "is not valid JSON"},
        {"empty", "", "is empty"},
        {"not a table", "[3, 4]", "is not a table of integers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        fs::remove_all(dir);
        restart();
        // Time zero makes the stamp in the kept-aside name 19700101T000000, so the whole log line
        // can be compared. It is set after restart() because it belongs to the store of the
        // current run.
        store().clock = [] { return std::chrono::system_clock::from_time_t(0); };
        writeRaw("preferences.json", c.content);
        EXPECT_EQ(prefs().getInt("CheckDailyReward"), 0);
        EXPECT_EQ(errors(),
                  (std::vector<std::string>{std::string("error: save store: preferences.json ") + c.reason +
                                            "; kept aside as preferences.json.corrupt-19700101T000000"}));
        // The damaged file has left its name, so this set creates a new one, and the restart
        // proves the value came back from disk.
        prefs().setInt("CheckDailyReward", 2);
        restart();
        EXPECT_EQ(prefs().getInt("CheckDailyReward"), 2);
    }
}

TEST_F(Preferences, AnEntryThatIsNotA32BitIntegerRefusesTheFileAndKeepsItAside) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    // 1099511627776 is 2 to the 40th, too large for 32 bits. 18446744073709551610 is 2 to the 64th
    // less 6, which would turn into a harmless-looking -6 if it were cast to a signed type before
    // the range check.
    const std::vector<Case> cases = {
        {R"("text": "x")", "text is not a whole number"},
        {R"("fraction": 1.5)", "fraction is not a whole number"},
        {R"("huge": 1099511627776)", "huge is out of range"},
        {R"("vast": 18446744073709551610)", "vast is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        fs::remove_all(dir);
        restart();
        store().clock = [] { return std::chrono::system_clock::from_time_t(0); };
        // Valid entries stand on both sides of the bad one, so a loader that kept what it had read
        // before the error would return 1 for "a" instead of the default 9.
        const std::string text = std::string(R"({"a": 1, )") + c.entry + R"(, "b": -2})";
        writeRaw("preferences.json", text);
        EXPECT_EQ(prefs().getInt("a", 9), 9) << "no entry of a refused file is taken";
        EXPECT_EQ(errors(), std::vector<std::string>{
                                std::string("error: save store: preferences.json holds a "
                                            "value that is not a 32-bit integer (") +
                                c.reason + "); kept aside as preferences.json.corrupt-19700101T000000"});
        prefs().setInt("b", 3);
        EXPECT_EQ(readRaw("preferences.json.corrupt-19700101T000000"), text)
            << "the next set writes a new file, never over the refused one";
    }
}

TEST_F(Preferences, ANewDataDirectoryIsReadAfresh) {
    prefs().setInt("CheckDailyReward", 5);
    fs::path other = dir.parent_path() / "other";
    // Values read from the old directory must be dropped with the change: the key reads 0 here,
    // and 5 again after the way back, untouched by the 8 set in between.
    store().setDirectory(other);
    EXPECT_EQ(prefs().getInt("CheckDailyReward"), 0);
    prefs().setInt("CheckDailyReward", 8);
    store().setDirectory(dir);
    EXPECT_EQ(prefs().getInt("CheckDailyReward"), 5);
}

TEST_F(Preferences, AFailedWriteIsLoggedAndTheValueHoldsForThisRun) {
    fs::create_directories(dir.parent_path());
    std::ofstream(dir.parent_path() / "plain") << "x";
    // "plain" is a regular file, so no directory can be made beneath it and the save fails for
    // root as well.
    store().setDirectory(dir.parent_path() / "plain" / "data");
    prefs().setInt("CheckDailyReward", 6);
    // Served from memory, as nothing reached the disk.
    EXPECT_EQ(prefs().getInt("CheckDailyReward"), 6);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind("error: save store: cannot save preferences: ", 0), 0u) << errors()[0];
}
