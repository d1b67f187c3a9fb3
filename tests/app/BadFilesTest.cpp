/*
 * Runs the real game binary headless on data directories that hold damaged, odd or unreachable
 * files, and judges it by its exit code, its error output and what is left on disk. cases() lists
 * what to put in place of which file. For each case the fixture lays a good directory with fill(),
 * the test swaps one file, play() runs the game under a time limit and expectKept() looks for the
 * player's bytes. A second test takes away the right or the room to write.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FileText.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testfiles::slurp;
using testfiles::spit;

namespace {

// The good files of a player who has played a while: 777 coins saved.
const char* const kRecord = "GameData.json";
// Goes into the good record, is searched for when a case alters it, and is looked for again in the
// file after a run. The spacing therefore has to match the layout in which the game saves.
const std::string kCoins = "\"coins\": 777";

// Any name other than the three handled first yields the player's record.
std::string goodFile(const std::string& name) {
    if (name == "ads.json") return R"({"fillRate": 0.5, "adLength": 3, "deterministic": true})";
    if (name == "rewards.json")
        return R"({"lastClaimDay": 20600, "dayIndex": 3, "streak": 3, "timedAvailableAtMs": 0})";
    if (name == "preferences.json") return R"({"Sound": 1, "WindowWidth": 270})";
    std::string rows;
    // Row 0 costs 0 and is unlocked; row 3, for example, gets a coins_value of 300 and stays
    // locked.
    for (int i = 0; i < 7; ++i)
        rows += std::string(i ? "," : "") + R"({"coins_value": )" + std::to_string(100 * i) +
                R"(, "freeForOneRun": false, "propName": )" + std::to_string(i) + R"(, "unlock": )" +
                (i ? "false" : "true") + "}";
    return "{" + kCoins + R"(, "diamonds": 3, "freePropSet": false, "freeTryPropIndex": 0, "music": true,)" +
           R"( "sound": true, "unlockProps": [)" + rows + "]}\n";
}

// Changes the first match only. Without a match the text comes back unaltered, so a fragment that
// drifts from goodFile would turn its case into a good file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The fixed seed gives the same 4096 bytes on every call, so a failing case can be repeated.
std::string junk() {
    std::mt19937 random(7);
    std::string out(4096, '\0');
    for (char& c : out) c = static_cast<char>(random());
    return out;
}

// What is put where a file of the game should be.
enum class Kind { Text, Fifo, Directory, LinkToDevice, LinkElsewhere, Unreadable };
// The text is what gets written for Text, Unreadable and LinkElsewhere; the other kinds have no
// content of their own.
struct Case {
    std::string what;
    std::string file;
    Kind kind = Kind::Text;
    std::string text;
};

// Builds 52 cases: nine for the record's contents, seven for the other files' values, and nine
// more for each of the four files.
std::vector<Case> cases() {
    std::vector<Case> out;
    const std::string record = goodFile(kRecord);
    std::string manyRows = "{" + kCoins + R"(, "unlockProps": [)";
    for (int i = 0; i < 200000; ++i)
        manyRows += std::string(i ? "," : "") + R"({"propName": 1, "unlock": true})";
    manyRows += "]}";
    // Most of these stay valid JSON, so they get past the parser and test the reading of fields.
    // The missing field goes together with its comma, and "too few rows" leaves an empty
    // unlockProps while the seven real rows move under "x". 2147483647 still fits a signed 32-bit
    // int, but one more coin would not; 3000000000 does not fit at all.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"truncated", record.substr(0, record.size() / 2)},
        {"huge numbers", replaced(replaced(record, kCoins, "\"coins\": 99999999999999999999999"),
                                  "\"diamonds\": 3", "\"diamonds\": -1e400")},
        {"a huge coin count", replaced(record, kCoins, "\"coins\": 2147483647")},
        {"wrong types",
         replaced(replaced(record, kCoins, "\"coins\": \"777\""), "\"music\": true", "\"music\": [1]")},
        {"a missing field", replaced(record, kCoins + ",", "")},
        {"too few rows", replaced(record, R"("unlockProps": [)", R"("unlockProps": [], "x": [)")},
        {"far too many rows", manyRows},
        {"a row of the wrong kind", replaced(record, R"("propName": 3)", R"("propName": 3000000000)")},
        {"an array for a record", "[" + record + "]"},
    };
    for (const auto& [what, text] : records) out.push_back({what, kRecord, Kind::Text, text});
    const std::vector<std::pair<std::string, std::string>> others = {
        {"ads.json", R"({"fillRate": 1e999, "adLength": -99999999999999999999})"},
        {"ads.json", R"({"fillRate": "full", "interstitialUnitId": 5})"},
        {"rewards.json",
         R"({"lastClaimDay": 1e300, "dayIndex": 3, "streak": 3, "timedAvailableAtMs": 1e300})"},
        {"rewards.json",
         R"({"lastClaimDay": 20600, "dayIndex": 3, "streak": 2147483647, "timedAvailableAtMs": 0})"},
        {"rewards.json", R"({"lastClaimDay": "today", "dayIndex": [], "streak": null})"},
        {"rewards.json", R"({"dayIndex": 3})"},
        {"preferences.json", R"({"Sound": 1e100, "WindowWidth": "wide", "Fullscreen": {}})"},
    };
    for (const auto& [file, text] : others)
        out.push_back({"out-of-range or wrong values", file, Kind::Text, text});
    for (const std::string file : {kRecord, "ads.json", "rewards.json", "preferences.json"}) {
        out.push_back({"empty", file, Kind::Text, ""});
        out.push_back({"binary junk", file, Kind::Text, junk()});
        // A parser that recurses once per bracket would run out of stack here.
        out.push_back({"deep nesting", file, Kind::Text, std::string(200000, '[')});
        // Adds 8 MiB of spaces. Trailing blanks are legal JSON, so the content still equals the
        // good file.
        out.push_back({"a huge file", file, Kind::Text, goodFile(file) + std::string(8 << 20, ' ')});
        // Opening a pipe for reading normally blocks until a writer comes, and none does.
        out.push_back({"a named pipe", file, Kind::Fifo, ""});
        out.push_back({"a directory", file, Kind::Directory, ""});
        out.push_back({"a link to a device", file, Kind::LinkToDevice, ""});
        out.push_back({"a link to a file elsewhere", file, Kind::LinkElsewhere, goodFile(file)});
        out.push_back({"no permission to read", file, Kind::Unreadable, goodFile(file)});
    }
    return out;
}

// Root reads whatever the modes say: the unreadable cases then run the game as nobody.
bool runsAsRoot() {
    return ::geteuid() == 0;
}

struct BadFiles : ::testing::Test {
    // RP_BINARY_DIR must be set in the environment before the fixture is built.
    fs::path binary = fs::path(std::getenv("RP_BINARY_DIR")) / "rollingpin";
    // Members are initialised in the order declared: base refers into temp and dir is built from
    // base, so temp has to stay first.
    testsupport::TempDir temp{"rp-bad-files"};
    const fs::path& base = temp.path();
    fs::path dir = base / "data";
    void SetUp() override { fs::permissions(base, fs::perms::all); }  // nobody reaches the data directory too

    // A fresh data directory with every good file, the player's record among them.
    void fill() {
        std::error_code ec;
        // An earlier step may have left the directory without write permission, which would stop
        // the removal for an ordinary user. On the first call there is no directory yet, so errors
        // go into ec and are ignored.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        // The umask may have narrowed the mode at creation; a run as nobody needs to write here
        // too.
        fs::permissions(dir, fs::perms::all);
        for (const char* f : {kRecord, "ads.json", "rewards.json", "preferences.json"})
            spit(dir / f, goodFile(f));
    }

    struct Exit {
        int code = -1;
        std::string err;
    };
    // A short headless run on the data directory, stopped if it does not end by itself.
    Exit play(bool asNobody = false) {
        const std::string nobody = asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        const fs::path errFile = base / "stderr.txt";
        // timeout sends TERM after 10 seconds and KILL 2 seconds later. It reports 124 for a run
        // that TERM ended; one that needed KILL shows as 137 and fails the check for 0 instead.
        const std::string cmd = "timeout -k 2 10 " + nobody + binary.string() +
                                " --headless --frames 90 --data-dir " + dir.string() + " 2>" +
                                errFile.string();
        Exit exit;
        const int status = std::system(cmd.c_str());
        // A shell reports a child killed by a signal as 128 plus its number. The same sum is used
        // when the shell itself was killed, so a segmentation fault (11) reads as 139 either way.
        exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        exit.err = slurp(errFile);
        return exit;
    }

    // The bytes that were put at `file` are still there (or the same record, taken and
    // saved again in the game's own layout), or kept aside whole.
    void expectKept(const std::string& file, const std::string& bytes) {
        std::vector<std::string> aside;
        // Matches by prefix, so whatever the game appends after ".corrupt" is accepted.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(file + ".corrupt", 0) == 0)
                aside.push_back(slurp(e.path()));
        // symlink_status does not follow links, so only a real file at this place counts as kept.
        if (fs::is_regular_file(fs::symlink_status(dir / file))) {
            const std::string now = slurp(dir / file);
            if (now == bytes) return;
            // Parsing without exceptions gives a discarded value for text that is not JSON; such
            // bytes must match exactly or lie aside. Comparing parsed values ignores blanks and
            // key order, so the huge file passes even if it was saved again without its padding.
            const auto put = nlohmann::json::parse(bytes, nullptr, false);
            if (!put.is_discarded() && put == nlohmann::json::parse(now, nullptr, false)) return;
        }
        // Has to be an ASSERT, as front() below needs an element. It leaves only this helper, and
        // the caller goes on.
        ASSERT_EQ(aside.size(), 1u) << file << " is neither in place nor kept aside";
        // Compared inside EXPECT_TRUE so that a failure does not print both files, which can be
        // megabytes long.
        EXPECT_TRUE(aside.front() == bytes) << file << " kept aside is not the file it was";
    }
};

}  // namespace

// Whatever lies in the data directory, the game starts, plays and ends by itself, and the
// player's files come out as they went in: taken, left in place, or kept aside whole.
TEST_F(BadFiles, NoFileInTheDataDirectoryCrashesHangsOrLosesTheRecord) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.file + ": " + c.what);
        // Only root needs setpriv, to drop its rights for the run; an ordinary user is already
        // refused by the file's mode.
        if (c.kind == Kind::Unreadable && runsAsRoot() &&
            std::system("setpriv --help >/dev/null 2>&1") != 0) {
            std::printf("skipped %s, %s: root reads it anyway and setpriv is missing\n", c.file.c_str(),
                        c.what.c_str());
            continue;
        }
        fill();
        const fs::path path = dir / c.file;
        // The good file must go first: mkfifo, create_directory and create_symlink cannot put
        // their own kind over an existing file.
        fs::remove(path);
        switch (c.kind) {
            case Kind::Text:
            case Kind::Unreadable:
                spit(path, c.text);
                // Done after writing, since the mode would keep an ordinary user from opening the
                // file.
                if (c.kind == Kind::Unreadable) fs::permissions(path, fs::perms::none);
                break;
            case Kind::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                break;
            case Kind::Directory:
                fs::create_directory(path);
                break;
            case Kind::LinkToDevice:
                // Reading this device never reaches an end, so a game that reads until end of file
                // would hang.
                fs::create_symlink("/dev/zero", path);
                break;
            case Kind::LinkElsewhere:
                // The target lies outside the data directory, where fill() does not reset it, so
                // it is written afresh for each case.
                spit(base / c.file, c.text);
                fs::create_symlink(base / c.file, path);
                break;
        }
        const Exit exit = play(c.kind == Kind::Unreadable && runsAsRoot());
        EXPECT_NE(exit.code, 124) << "the game hung";
        EXPECT_EQ(exit.code, 0) << exit.err;
        // A pipe, a device or a folder holds nothing of the player's: it only must not
        // hang the game or be written through. A file linked to is never changed.
        if (c.kind == Kind::Text || c.kind == Kind::Unreadable) {
            expectKept(c.file, c.text);
        } else if (c.kind == Kind::LinkElsewhere) {
            EXPECT_TRUE(slurp(base / c.file) == c.text) << "written through";
        }
        // Damage to one file must not cost the player another. The game may have saved the record
        // during the run, so only the coins are looked for, not identical bytes.
        if (c.file != kRecord) {
            EXPECT_NE(slurp(dir / kRecord).find(kCoins), std::string::npos) << "the record lost its coins";
        }
    }
}

// A data directory the game may not write in stops the run with a line that names it;
// a full disk fails the quit save, and the record from before stays whole.
TEST_F(BadFiles, ADirectoryThatTakesNoWritesKeepsTheRecord) {
    fill();
    // Everyone may list and enter the directory but nobody may write, the owner included.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (!runsAsRoot() || std::system("setpriv --help >/dev/null 2>&1") == 0) {
        // Root would ignore these modes, so it runs the game as nobody.
        const Exit exit = play(runsAsRoot());
        EXPECT_NE(exit.code, 0);
        EXPECT_NE(exit.err.find(dir.string()), std::string::npos) << exit.err;
        expectKept(kRecord, goodFile(kRecord));
    } else {
        std::printf("skipped the read-only directory: root writes anyway and setpriv is missing\n");
    }

    // Makes the directory writable again and restores the good files before the second half.
    fill();
    // Mounting needs privileges many test machines do not give; without them this half is skipped.
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0) {
        std::printf("skipped the full disk: no small tmpfs can be mounted here (%s)\n", std::strerror(errno));
        return;
    }
    // The destructor runs on every way out of the test, before the fixture removes its temporary
    // directory. MNT_DETACH lets the unmount go through even while something still uses the mount.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{dir};
    // The mount covers what fill() wrote with an empty file system, so the mode and the record
    // have to be set again. The record must be in place before the filler takes the remaining
    // room.
    fs::permissions(dir, fs::perms::all);
    spit(dir / kRecord, goodFile(kRecord));
    {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes until the disk refuses: 256 KiB holds at most 64 such blocks, and the record
        // needs room as well. The enclosing scope closes the file before the game starts.
        while (filler.write(block.data(), block.size())) {
        }
    }
    // Runs without switching user, since a full disk stops root as well. The exit code is only
    // checked for a hang, because the failed save may end the run with an error.
    const Exit exit = play();
    EXPECT_NE(exit.code, 124) << "the game hung";
    expectKept(kRecord, goodFile(kRecord));
}
