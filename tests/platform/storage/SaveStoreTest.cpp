/*
 * Tests the store that keeps one JSON file per key, mostly by putting the disk in a bad state and
 * checking what load, save and the directory listing show. A save writes a temporary file and
 * renames it over the record, so a crash or a failed write leaves the previous record whole.
 * Damaged content is moved aside and reads as absent, while a record that cannot be read at all
 * stays in place and blocks saves to its key for that run. restart() stands for the next run. The
 * tests outside the fixture cover the default data directory.
 */
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "StorageFixture.h"
#include "support/KeptVariable.h"

using namespace rp;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct SaveStoreTest : rp::testing::StorageFixture {
    // 2025-01-02 03:04:05 UTC: the stamp of every file kept aside here.
    static std::chrono::system_clock::time_point fixedTime() {
        return std::chrono::system_clock::from_time_t(1735787045);
    }
    // Applies to the current store, so tests that restart call it again afterwards.
    void fixClock() { store().clock = fixedTime; }

    // Mixes numbers, booleans, nested records and non-ASCII text, so comparing a loaded record
    // with this one covers each of them.
    static json record(int coins) {
        return {{"coins", coins},
                {"diamonds", 3},
                {"sound", true},
                {"props", json::array({{{"name", "BROOM"}, {"price", 0}, {"unlocked", true}},
                                       {{"name", "LOAFROLLER"}, {"price", 500}, {"unlocked", false}}})},
                {"label", "Ünïcode ✓"}};
    }
    // Finds unfinished writes by the .json.tmp- in their names; a finished or failed save should
    // leave none.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (auto& f : files())
            if (f.find(".json.tmp-") != std::string::npos) out.push_back(f);
        return out;
    }
};

}  // namespace

TEST_F(SaveStoreTest, ARecordSavedInOneRunLoadsInTheNext) {
    EXPECT_FALSE(fs::exists(dir)) << "the directory is made by the first save";
    EXPECT_FALSE(store().exists("GameData"));
    EXPECT_EQ(store().load("GameData"), std::nullopt);
    ASSERT_TRUE(store().save("GameData", record(12)));
    // Saved twice before the restart, so that loading 40 shows the second save replaced the first.
    ASSERT_TRUE(store().save("GameData", record(40)));
    restart();
    EXPECT_TRUE(store().exists("GameData"));
    EXPECT_EQ(store().load("GameData"), record(40)) << "a save replaces the whole record";
    EXPECT_EQ(files(), (std::set<std::string>{"GameData.json"}));
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(world->log().lines().empty()) << "an absent record is not worth a line";
}

TEST_F(SaveStoreTest, KeysAreKeptApart) {
    ASSERT_TRUE(store().save("GameData", record(1)));
    // A dot in the key is not taken for an extension: .json is added all the same, and the two
    // records stay in separate files.
    ASSERT_TRUE(store().save("Game Data.v2", json{{"other", true}}));
    EXPECT_EQ(store().load("GameData"), record(1));
    EXPECT_EQ(store().load("Game Data.v2"), (json{{"other", true}}));
    EXPECT_EQ(store().directory(), dir);
    EXPECT_EQ(store().pathOf("GameData"), dir / "GameData.json");
}

TEST_F(SaveStoreTest, AFileThatIsNotJsonIsLoggedKeptAsideAndReadsAsAbsent) {
    struct Case {
        const char* form;
        std::string content;
        const char* reason;
    };
    // The zero-filled tail is a record cut off before its closing brace and followed by 64 NUL
    // bytes. A file of white space alone is reported as empty, not as invalid JSON.
    const std::vector<Case> cases = {
        {"truncated", R"({"coins": 12, "props": [{"name": "BRO)", "is not valid JSON"},
        {"garbage",
         "\x7f"
         "ELF\x01\x02 not a record",
         "is not valid JSON"},
        {"trailing garbage", R"({"coins": 12} and more)", "is not valid JSON"},
        {"zero-filled tail", std::string(R"({"coins": 12)") + std::string(64, '\0'), "is not valid JSON"},
        {"empty", "", "is empty"},
        {"blank", " \n\t\n", "is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        fs::remove_all(dir);
        restart();
        fixClock();
        writeRaw("GameData.json", c.content);
        // The file is there, yet it does not count as a record. This call and the load after it
        // log one line between them, not one each.
        EXPECT_FALSE(store().exists("GameData"));
        EXPECT_EQ(store().load("GameData"), std::nullopt);
        EXPECT_EQ(errors(),
                  (std::vector<std::string>{std::string("error: save store: GameData.json ") + c.reason +
                                            "; kept aside as GameData.json.corrupt-20250102T030405"}));
        EXPECT_EQ(files(), (std::set<std::string>{"GameData.json.corrupt-20250102T030405"}));
        EXPECT_EQ(readRaw("GameData.json.corrupt-20250102T030405"), c.content) << "kept as it was";
        ASSERT_TRUE(store().save("GameData", record(5))) << "the game goes on and saves again";
        EXPECT_EQ(store().load("GameData"), record(5));
    }
}

TEST_F(SaveStoreTest, EachDamagedFileKeptAsideGetsANameOfItsOwn) {
    // The clock stands still, so all three files would get the same stamp. The second and third
    // take -2 and -3 instead of replacing the file before them; the third pass wrote "{2", which
    // is what -3 must hold.
    fixClock();
    for (int i = 0; i < 3; ++i) {
        writeRaw("GameData.json", "{" + std::to_string(i));
        EXPECT_EQ(store().load("GameData"), std::nullopt);
    }
    EXPECT_EQ(files(), (std::set<std::string>{"GameData.json.corrupt-20250102T030405",
                                              "GameData.json.corrupt-20250102T030405-2",
                                              "GameData.json.corrupt-20250102T030405-3"}));
    EXPECT_EQ(readRaw("GameData.json.corrupt-20250102T030405-3"), "{2");
}

TEST_F(SaveStoreTest, ACallerCanKeepAsideValidJsonThatIsNotItsRecord) {
    fixClock();
    ASSERT_TRUE(store().save("GameData", json::array({1, 2})));
    // For content the store itself finds nothing wrong with: an array is valid JSON, and the
    // caller alone knows it is not a GameData record. The reason is placed in the log line after
    // the file name.
    store().quarantine("GameData", "is not a GameData record");
    EXPECT_FALSE(store().exists("GameData"));
    EXPECT_EQ(errors(),
              (std::vector<std::string>{"error: save store: GameData.json is not a GameData record; kept "
                                        "aside as GameData.json.corrupt-20250102T030405"}));
    store().quarantine("GameData", "again");
    EXPECT_EQ(errors().size(), 1u) << "nothing left to keep aside";
}

TEST_F(SaveStoreTest, ACrashBetweenWriteAndRenameLeavesTheOldRecordWhole) {
    ASSERT_TRUE(store().save("GameData", record(10)));
    // Stops a save after the temporary file is complete but before the rename, the one point where
    // both old and new data are on disk.
    store().simulateCrashBeforeRename(true);
    EXPECT_FALSE(store().save("GameData", record(99)));
    ASSERT_EQ(leftovers().size(), 1u) << "the crash left its temporary file";
    EXPECT_EQ(json::parse(readRaw(leftovers()[0])), record(99)) << "written in full, never renamed";
    // The name is needed for the log line below, and the file itself is gone once the next run has
    // cleared it.
    const std::string leftover = leftovers()[0];

    restart();
    EXPECT_EQ(store().load("GameData"), record(10));
    EXPECT_TRUE(leftovers().empty()) << "the next run clears it";
    EXPECT_EQ(world->log().lines(),
              (std::vector<std::string>{"save store: removed the unfinished write " + leftover}));
    EXPECT_TRUE(store().save("GameData", record(11)));
    restart();
    EXPECT_EQ(store().load("GameData"), record(11));
    EXPECT_EQ(files(), (std::set<std::string>{"GameData.json"}));
}

namespace {

// Ways a save can fail; each returns the directory to save into. Some need the file
// size limit or permissions, which the test puts back afterwards.
struct Unwritable {
    const char* form;
    // Changes the directory into the failing state. It runs after the previous record is saved,
    // since saving would no longer work.
    std::function<fs::path(const fs::path& dir)> prepare;
    bool keepsPrevious;  // a previous record exists and must survive
    // Root ignores permission bits, so such a case would not fail for root.
    bool needsNonRoot;
};

// Lets a write go past a few bytes only, as a full disk does; root is bound by it too.
struct FileSizeLimit {
    rlimit old{};
    sighandler_t oldHandler;
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write
        // fails with an error that the store can report.
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Lowers the soft limit and leaves the hard one alone, so an ordinary user can raise it
        // again in the destructor.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so no write can meet the small limit with
        // the default handler in place.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    }
};

}  // namespace

TEST_F(SaveStoreTest, AFailedSaveIsLoggedReturnsFalseAndKeepsThePreviousFile) {
    const std::vector<Unwritable> cases = {
        {"directory under a plain file",
         [](const fs::path& d) {
             fs::create_directories(d);
             std::ofstream(d / "plain") << "x";
             return d / "plain" / "data";
         },
         false, false},
        {"record name taken by a directory",
         [](const fs::path& d) {
             // A directory that is not empty cannot be replaced by renaming a file over it, so
             // this save fails at its last step, and the temporary file has to be cleaned up.
             fs::create_directories(d / "GameData.json" / "inside");
             return d;
         },
         false, false},
        {"read-only directory",
         [](const fs::path& d) {
             // Without write permission no file can be created in the directory, not even the
             // temporary one. The old record stays readable.
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
             return d;
         },
         true, true},
        {"write cut short", [](const fs::path& d) { return d; }, true, false},
    };
    const bool root = ::geteuid() == 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        if (c.needsNonRoot && root) continue;  // root writes through permissions
        std::error_code ignored;
        // The read-only case leaves the directory without write permission, which would stop
        // remove_all() from emptying it. On the first pass there may be no directory, hence the
        // ignored error.
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir);
        restart();
        if (c.keepsPrevious) {
            ASSERT_TRUE(store().save("GameData", record(10)));
        }
        store().setDirectory(c.prepare(dir));
        bool saved;
        {
            // The limit binds the whole process, so it is held for the one save and lifted before
            // any check writes output. 64 bytes is less than the record takes, so the write stops
            // part way.
            std::optional<FileSizeLimit> limit;
            if (std::string(c.form) == "write cut short") limit.emplace(64);
            saved = store().save("GameData", record(99));
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors()[0].rfind("error: save store: cannot save GameData: ", 0), 0u) << errors()[0];
        EXPECT_TRUE(leftovers().empty()) << "a failed write cleans up after itself";
        if (c.keepsPrevious) {
            fs::permissions(dir, fs::perms::owner_all);
            EXPECT_EQ(store().load("GameData"), record(10));
        }
    }
}

TEST_F(SaveStoreTest, UnsafeKeysAreRefusedAndNeverReachThePath) {
    // The explicit length 9 keeps the NUL inside the key. Without it the string would end at the
    // NUL and become "Game", an acceptable key, and the case would test nothing.
    const std::vector<std::string> unsafe = {
        "",
        "../GameData",
        "..",
        "a/b",
        "/etc/passwd",
        "a\\b",
        std::string("Game\0Data", 9),
        "x..y",
        "line\nbreak",
        std::string(200, 'k'),
    };
    // A record beside the data directory that a path trick would reach.
    std::ofstream(dir.parent_path() / "GameData.json") << R"({"coins": 1})";
    ASSERT_TRUE(store().save("inside", json{{"ok", true}}));
    for (const auto& key : unsafe) {
        SCOPED_TRACE(key);
        // The store is not restarted between keys, so the log is emptied to count the lines of
        // this key alone.
        world->log().clear();
        EXPECT_FALSE(isSafeStorageKey(key));
        EXPECT_FALSE(store().save(key, json{{"coins", 1000000}}));
        EXPECT_FALSE(store().exists(key));
        EXPECT_EQ(store().load(key), std::nullopt);
        store().quarantine(key, "is bad");
        // One line each from save, exists, load and quarantine; isSafeStorageKey() adds none.
        ASSERT_EQ(errors().size(), 4u) << "one line per refused call";
        EXPECT_EQ(errors()[0].rfind("error: save store: refused to save the unsafe key \"", 0), 0u)
            << errors()[0];
        // The refused key is quoted in the message, so a line break inside it must not split the
        // log line.
        for (auto& line : errors()) EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_EQ(files(), (std::set<std::string>{"inside.json"}));
    // The path leads out of the data directory on purpose: the record beside it must still have
    // its old content.
    EXPECT_EQ(readRaw("../GameData.json"), R"({"coins": 1})");
    for (const char* safe : {"GameData", "Game Data", "v1.2", "Ünïcode"})
        EXPECT_TRUE(isSafeStorageKey(safe)) << safe;
}

TEST(DefaultDataDirectory, FollowsXdgThenHome) {
    const testsupport::KeptVariable xdg("XDG_DATA_HOME"), home("HOME");
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME, just like an unset one.
    // With neither variable set, the result is a path relative to the working directory.
    const std::vector<Case> cases = {
        {"/xdg", "/home/p", "/xdg/rolling-pin-run"},
        {std::nullopt, "/home/p", "/home/p/.local/share/rolling-pin-run"},
        {"", "/home/p", "/home/p/.local/share/rolling-pin-run"},
        {"relative/dir", "/home/p", "/home/p/.local/share/rolling-pin-run"},
        {std::nullopt, std::nullopt, "rolling-pin-run"},
    };
    for (const auto& c : cases) {
        // An absent optional removes the variable, which is a different case from setting it to an
        // empty string.
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home->c_str(), 1) : unsetenv("HOME");
        EXPECT_EQ(defaultDataDirectory(), c.expected);
    }
}

TEST_F(SaveStoreTest, ARecordThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
    ASSERT_TRUE(store().save("GameData", record(777)));
    const std::string before = readRaw("GameData.json");
    for (int err : {EIO, EACCES}) {
        SCOPED_TRACE(err);
        restart();
        // Set after restart(), as the error belongs to the store of this run. The file itself is
        // intact, so a save that went through would destroy a good record.
        store().simulateReadError(err);
        ::testing::internal::CaptureStderr();
        // read() tells the cases apart that load() returns as nothing: here the status is
        // Unreadable, for damaged content it is Bad.
        JsonFile file = store().read("GameData");
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(file.status, JsonFile::Unreadable);
        const std::string line =
            "error: save store: cannot read GameData.json: " + std::string(std::strerror(err)) +
            "; it is left as it is and nothing is saved over it in this run";
        EXPECT_EQ(errors(), std::vector<std::string>{line});
        EXPECT_EQ(stderrText, line + "\n") << "said on stderr even without a log";
        EXPECT_TRUE(store().isProtected("GameData"));

        // Protection lasts for the whole run and covers this key alone; the save of "other" below
        // goes through.
        EXPECT_FALSE(store().save("GameData", record(100)));
        EXPECT_FALSE(store().save("GameData", record(101)));
        EXPECT_EQ(errors().size(), 1u) << "the refused saves add no lines";
        EXPECT_EQ(readRaw("GameData.json"), before);
        EXPECT_EQ(files(), (std::set<std::string>{"GameData.json"})) << "nothing kept aside or left over";
        EXPECT_TRUE(store().save("other", json{{"still", "saved"}})) << "other records still save";
        // Clears the way for the next pass, whose listing must show GameData.json and nothing
        // else.
        std::filesystem::remove(dir / "other.json");
    }
    // A new run starts without the simulated error and without the protection.
    restart();
    EXPECT_EQ(store().load("GameData"), record(777)) << "the next run that can read it finds it whole";
}

TEST_F(SaveStoreTest, ARecordOverTheSizeCapIsABadFile) {
    fixClock();
    // Valid JSON, padded past the cap: no record of this game is anywhere near it.
    const std::string padded = record(5).dump() + std::string(kMaxDataFileBytes, ' ');
    writeRaw("GameData.json", padded);
    EXPECT_EQ(store().read("GameData").status, JsonFile::Bad);
    EXPECT_EQ(errors(),
              std::vector<std::string>{"error: save store: GameData.json is larger than " +
                                       std::to_string(kMaxDataFileBytes) +
                                       " bytes; kept aside as GameData.json.corrupt-20250102T030405"});
    EXPECT_EQ(readRaw("GameData.json.corrupt-20250102T030405"), padded);
    // The padding makes up the rest of the cap to the byte, which fixes the limit as inclusive.
    // The name is free, as the larger file was moved aside.
    writeRaw("GameData.json",
             record(5).dump() + std::string(kMaxDataFileBytes - record(5).dump().size(), ' '));
    EXPECT_EQ(store().load("GameData"), record(5)) << "a file of exactly the cap is read";
}

// In a test binary the folder a world saves in by default is the build's, whichever of
// the variables a test leaves: a test that forgets its own folder never reaches a player's.
TEST(DefaultDataDirectory, InATestBinaryIsInsideTheBuild) {
    const char* build = std::getenv("RP_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    // weakly_canonical resolves links and dots but accepts a path whose end does not exist, as the
    // data directory may not have been made yet.
    const fs::path inside = fs::weakly_canonical(build);
    auto isInside = [&](const fs::path& p) {
        const fs::path full = fs::weakly_canonical(fs::absolute(p));
        // Compares whole path components, not characters: with /b/out as the build, /b/out/x is
        // inside because every component of the build is matched, while /b/out2/x differs at the
        // second component although the text begins alike.
        return std::mismatch(inside.begin(), inside.end(), full.begin(), full.end()).first == inside.end();
    };
    EXPECT_TRUE(isInside(defaultDataDirectory())) << defaultDataDirectory();
    const testsupport::KeptVariable xdg("XDG_DATA_HOME");
    // Takes away the first variable defaultDataDirectory() looks at, so the answer now rests on
    // HOME, which must lead into the build as well.
    unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(isInside(defaultDataDirectory())) << "with XDG_DATA_HOME unset: " << defaultDataDirectory();
}
