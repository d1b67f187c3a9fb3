#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "FileText.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The built game, run as a player's shell would run it.
struct Game : ::testing::Test {
    fs::path binary;
    testsupport::TempDir folder{"rp-app"};
    const fs::path& dir = folder.path();
    void SetUp() override {
        const char* bin = std::getenv("RP_BINARY_DIR");
        if (!bin) GTEST_SKIP() << "RP_BINARY_DIR not set (run through ctest)";
        binary = fs::path(bin) / "rollingpin";
    }
    // `env` goes in front of the command (variables for the run).
    int run(const std::string& args, std::string* out = nullptr, const std::string& env = "") {
        // A run of its own data directory names it; every other run plays in `dir`.
        const std::string dataDir =
            args.find("--data-dir") == std::string::npos ? " --data-dir " + dir.string() : "";
        std::string cmd =
            env + binary.string() + dataDir + " " + args + " 2>" + (dir / "stderr.txt").string();
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        std::string text;
        while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
        int status = pclose(p);
        if (out) *out = text;
        return WEXITSTATUS(status);
    }
};

}  // namespace

TEST_F(Game, AScreenshotOfTheLevelIsAPictureNotABlank) {
    fs::path png = dir / "shot.png";
    int code = run("--screenshot " + png.string() + " --frames 300 --seed 1 --start-scene level");
    if (code != 0 && !std::getenv("DISPLAY")) GTEST_SKIP() << "no GL context without a display";
    ASSERT_EQ(code, 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 7)
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u) << "a handful of colours is a blank or a clear colour";
}

TEST_F(Game, BadOptionsAreRefusedWithANonZeroCode) {
    for (const char* args : {"--frames -3", "--start-scene nowhere", "--size 12by3", "--no-such-flag",
                             "--fps -1", "--autoplay --mistakes 1.5", "--mistakes 0.1", "--no-revive"})
        EXPECT_NE(run(std::string("--headless ") + args), 0) << args;
}

TEST_F(Game, AHeadlessRunSavesTheRecordAtQuit) {
    ASSERT_EQ(run("--headless --frames 120 --start-scene level"), 0);
    EXPECT_TRUE(fs::exists(dir / "GameData.json"));
}

namespace {
std::string fileText(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// With the bot at the controls the screenshot is of its play, not of a wife nobody steers.
TEST_F(Game, AScreenshotWithAutoplayShowsTheBotsPlay) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no GL context without a display";
    const std::string common = " --frames 1500 --seed 4 --start-scene level --size 108x192";
    ASSERT_EQ(run("--screenshot " + (dir / "bot.png").string() + " --autoplay" + common), 0);
    ASSERT_EQ(run("--screenshot " + (dir / "nobody.png").string() + common), 0);
    EXPECT_NE(fileText(dir / "bot.png"), fileText(dir / "nobody.png"));
}

TEST_F(Game, AWindowedRunEndsAfterItsFramesAndRemembersTheWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
    ASSERT_EQ(run("--autoplay --frames 120 --start-scene level --size 270x480 --fps 120 --log"), 0);
    const std::string log = "\n" + fileText(dir / "stderr.txt");
    EXPECT_EQ(log.find("\nerror:"), std::string::npos) << log;
    const std::string prefs = fileText(dir / "preferences.json");
    EXPECT_NE(prefs.find("\"WindowWidth\": 270"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"WindowHeight\": 480"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"Fullscreen\": 0"), std::string::npos) << prefs;
}

namespace {

using testfiles::slurp;

// Every file of a folder with its text, to see that nothing in it changed.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != "stderr.txt")
            out[e.path().filename().string()] = slurp(e.path());
    return out;
}

}  // namespace

// Recorded by one process, replayed by another with no flag but the file: the same
// level lines (a frames run prints none, and a replay that stops matching fails), and
// the data directory the record was made in is left as it was.
TEST_F(Game, ARecordedRunReplaysInAnotherProcessToTheSameOutput) {
    for (const char* args : {"--headless --start-scene level --autoplay --levels 1 --seed 4",
                             "--headless --frames 900 --autoplay --seed 5"}) {
        SCOPED_TRACE(args);
        const fs::path rec = dir / "run.rec";
        std::string recorded, replayed;
        ASSERT_EQ(run(std::string(args) + " --record " + rec.string(), &recorded), 0);
        const auto before = contents(dir);
        ASSERT_EQ(run("--headless --replay " + rec.string(), &replayed), 0) << slurp(dir / "stderr.txt");
        EXPECT_EQ(replayed, recorded);
        EXPECT_EQ(contents(dir), before);
    }
}

// Played in a window with the bot at the controls, replayed headless and in a window
// again: both follow it to its end (a replay that stopped matching would fail).
TEST_F(Game, ARunRecordedInAWindowReplaysHeadlessAndInAWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
    const fs::path rec = dir / "window.rec";
    ASSERT_EQ(
        run("--autoplay --frames 150 --start-scene level --size 270x480 --fps 120 --record " + rec.string()),
        0)
        << slurp(dir / "stderr.txt");
    EXPECT_NE(slurp(rec).find("\"window\":true"), std::string::npos);
    EXPECT_EQ(run("--headless --replay " + rec.string()), 0) << slurp(dir / "stderr.txt");
    EXPECT_EQ(run("--replay " + rec.string() + " --size 270x480"), 0) << slurp(dir / "stderr.txt");
}

TEST_F(Game, ARecordOfAnotherBuildIsRefusedWithOneLineAndNothingPlayed) {
    const fs::path rec = dir / "level.rec";
    ASSERT_EQ(run("--headless --levels 1 --seed 2 --record " + rec.string()), 0);
    std::string text = slurp(rec);
    const size_t at = text.find("\"game\":\"");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 8, "0.0.");
    std::ofstream(dir / "old.rec", std::ios::binary) << text;

    std::string out;
    EXPECT_NE(run("--headless --replay " + (dir / "old.rec").string(), &out), 0);
    EXPECT_EQ(out, "") << "no level was played";
    const std::string err = slurp(dir / "stderr.txt");
    EXPECT_NE(err.find("was recorded by another build of the game"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(Game, AReplayTakesItsSeedAndSceneFromTheFileAlone) {
    for (const char* extra :
         {"--seed 3", "--levels 2", "--frames 10", "--start-scene menu", "--autoplay", "--record other.rec"})
        EXPECT_NE(run(std::string("--headless --replay x.rec ") + extra), 0) << extra;
}
// A run that ends before the start scene has read the record still saves at quit; what
// it saves is the player's progress, not the record a first start begins with.
TEST_F(Game, ARunEndingBeforeItsFirstFrameKeepsTheSavedProgress) {
    struct Case {
        const char* what;
        const char* args;
        const char* env;
    };
    const Case cases[] = {
        {"no frames asked for", "--headless --frames 0", ""},
        {"a window that cannot open", "", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path record = dir / "GameData.json";
        fs::remove(record);
        ASSERT_EQ(run("--headless --frames 120"), 0);
        std::string text = slurp(record);
        const std::string authored = "\"coins\": 100";
        const size_t at = text.find(authored);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, authored.size(), "\"coins\": 4321");
        std::ofstream(record) << text;

        run(c.args, nullptr, c.env);
        const std::string after = slurp(record);
        EXPECT_NE(after.find("\"coins\": 4321"), std::string::npos) << after;
    }
}

// The measuring mode times play, not the loading screen or the intro: it ends with an
// error unless the bot got the wife onto the track, and the figures read as a frame's.
TEST_F(Game, TheMeasuringModeTimesFramesOfPlayInAWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
    std::string out;
    ASSERT_EQ(run("--measure --frames 30 --size 108x192 --log", &out), 0) << fileText(dir / "stderr.txt");
    auto number = [&](const std::string& key) {
        const size_t at = out.find("\"" + key + "\":");
        return at == std::string::npos ? -1.0 : std::atof(out.c_str() + at + key.size() + 3);
    };
    EXPECT_EQ(number("frames"), 30) << out;
    EXPECT_GT(number("ms_to_first_frame"), 0) << out;
    EXPECT_GT(number("median_main_cpu_ms"), 0) << out;
    EXPECT_GE(number("cpu_ms_per_frame"), number("median_main_cpu_ms") * 0.5)
        << "every thread, the main one too";
}

// A command line the game cannot honour stops before anything is played, with a
// nonzero code and a line on stderr that says what is wrong, without --log.
TEST_F(Game, ARefusedCommandLineSaysWhyOnStderr) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --seed -5", "0 to 18446744073709551615"},
        {"--headless --seed 99999999999999999999", "0 to 18446744073709551615"},
        {"--headless --seed 12abc", "0 to 18446744073709551615"},
        {"--screenshot ''", "--screenshot"},
        {"--headless --record ''", "--record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_NE(run(c.args, &out, "env -u DISPLAY -u WAYLAND_DISPLAY "), 0);
        EXPECT_EQ(out, "");
        const std::string err = slurp(dir / "stderr.txt");
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "GameData.json")) << "nothing was played";
    }
}

// A seed is read as the decimal number it looks like: a leading zero is no octal.
TEST_F(Game, ASeedWithALeadingZeroPlaysAsTheSameNumber) {
    std::string plain, padded;
    ASSERT_EQ(run("--headless --levels 1 --autoplay --seed 10", &plain), 0);
    ASSERT_EQ(run("--headless --levels 1 --autoplay --seed 010", &padded), 0);
    EXPECT_EQ(plain, padded);
}

// What the run could not do is told on stderr, naming the path and the cause, even
// without --log, and the run ends with a nonzero code.
TEST_F(Game, AFailureSaysWhereAndWhyWithoutTheLog) {
    const fs::path file = dir / "a-file";
    testfiles::spit(file, "not a folder");
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const bool rootIgnoresModes = ::access(locked.c_str(), W_OK) == 0;
    struct Case {
        std::string args;
        std::vector<std::string> says;
        bool needsDisplay = false;
    };
    const std::vector<Case> cases = {
        {"--headless --frames 5 --data-dir " + file.string(), {file.string(), "not a directory"}},
        {"--headless --frames 5 --data-dir " + (file / "sub").string(), {(file / "sub").string()}},
        {"--headless --frames 5 --data-dir " + locked.string(), {locked.string(), "Permission denied"}},
        {"--screenshot " + (dir / "no-such-folder" / "shot.png").string() + " --frames 1 --size 54x96",
         {(dir / "no-such-folder" / "shot.png").string(), "No such file or directory"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        if (c.needsDisplay && !std::getenv("DISPLAY")) continue;
        if (c.args.find(locked.string()) != std::string::npos && rootIgnoresModes) continue;
        EXPECT_NE(run(c.args), 0);
        const std::string err = slurp(dir / "stderr.txt");
        for (const std::string& s : c.says) EXPECT_NE(err.find(s), std::string::npos) << s << " in: " << err;
    }
    fs::permissions(locked, fs::perms::owner_all);
}

// A window that cannot open says why, and only what is true: an unreachable display
// is named, not called unset.
TEST_F(Game, AWindowWithNoDisplaySaysWhichAndWhy) {
    struct Case {
        const char* env;
        const char* says;
        const char* never;
    };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= ", "DISPLAY", "reach"},
        {"env -u WAYLAND_DISPLAY DISPLAY=:97 SDL_VIDEODRIVER= ", ":97", "unset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        EXPECT_NE(run("--frames 5", nullptr, c.env), 0);
        const std::string err = slurp(dir / "stderr.txt");
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
        EXPECT_EQ(err.find(c.never), std::string::npos) << err;
    }
}
