/*
 * Binds each option to a field of AppOptions, so an option left out keeps that field's default.
 * CLI11 enforces the ranges and the rules on which options go together during the parse; the
 * window size is then taken apart by hand inside the same try block, so its errors are reported
 * the same way. After a failure the options may be half filled, so a caller must look at exitCode
 * first.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <sstream>

namespace app {

namespace {

// A seed is a plain decimal number that fits the random source's 64 bits: no sign, no
// octal or hex reading of a leading 0 or 0x, nothing that wraps or saturates.
const CLI::Validator kSeedRange(
    [](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        auto [at, ec] = std::from_chars(text.data(), end, value);
        // The end test catches what from_chars leaves unread: "0x10" yields 0 and stops at the x.
        // A number too large for 64 bits sets ec instead.
        if (text.empty() || ec != std::errc() || at != end)
            return "expected a whole number from 0 to " +
                   std::to_string(std::numeric_limits<uint64_t>::max()) + ", not " + text;
        // Writing the value back drops leading zeros, "010" becoming "10", so the later conversion
        // into the field cannot take it for octal.
        text = std::to_string(value);
        return "";
    },
    "0 to " + std::to_string(std::numeric_limits<uint64_t>::max()), "SeedRange");

// An empty path would quietly mean something else (no screenshot, the default folder).
const CLI::Validator kPath(
    [](std::string& text) {
        return text.empty() ? std::string("expected a path, not an empty one") : std::string();
    },
    "PATH", "Path");

}  // namespace

Parsed parseCommandLine(int argc, char** argv) {
    Parsed parsed;
    AppOptions& o = parsed.options;
    CLI::App cli{"Rolling Pin Run: chase the husband down the endless track."};
    cli.add_flag("--headless", o.headless, "Run without a window, at a fixed 60 Hz as fast as possible");
    auto* frames =
        cli.add_option("--frames", o.frames, "Frames to run headless (in a window: steps, then close)")
            ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    // The range binds only a value that is given, so the default 0 still means that no levels were
    // asked for.
    auto* levels =
        cli.add_option("--levels", o.levels, "Levels to play headless, printing one JSON line each")
            ->check(CLI::Range(1, 100000));
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay, "Let the bot play the wife");
    cli.add_option("--mistakes", o.mistakes, "The bot overlooks this share (0 to 1) of the hurdles it meets")
        ->check(CLI::Range(0.0f, 1.0f))
        ->needs(autoplay);
    cli.add_flag("--no-revive", o.noRevive, "The bot lets the revival screen run out")->needs(autoplay);
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the game's random draws")->transform(kSeedRange);
    cli.add_flag("--log", o.log, "Copy the log to stderr");
    cli.add_option("--data-dir", o.dataDir,
                   "Where the saved progress lives (default: the user's data directory)")
        ->check(kPath);
    auto* startScene =
        cli.add_option("--start-scene", o.startScene,
                       "The scene to start in (prototypes: the alternative runners' test ground)")
            ->check(CLI::IsMember({"start", "menu", "level", "prototypes"}));
    levels->excludes(frames);
    auto* record =
        cli.add_option("--record", o.record, "Write the run's seed, scene, saved state and input to FILE")
            ->check(kPath);
    auto* replay = cli.add_option("--replay", o.replay,
                                  "Play a recorded run back; its seed, scene and levels come from FILE")
                       ->check(kPath);
    // --mistakes and --no-revive are shut out as well, since both need --autoplay.
    replay->excludes(record)
        ->excludes(frames)
        ->excludes(levels)
        ->excludes(seed)
        ->excludes(startScene)
        ->excludes(autoplay);
    auto* screenshot =
        cli.add_option("--screenshot", o.screenshot, "Render one frame after --frames frames to this PNG")
            ->check(kPath);
    screenshot->excludes(record)->excludes(replay);
    std::string size;
    cli.add_option("--size", size, "Size of the window or screenshot, WxH (default 540x960)");
    // The default of -1 lies outside this range, so the display's rate is chosen only by leaving
    // the option out.
    cli.add_option("--fps", o.fps,
                   "Frames drawn a second in a window (default: the display's rate; 0: as many as it can)")
        ->check(CLI::Range(0, 1000));
    cli.add_flag("--measure", o.measure,
                 "Let the bot play in a window, time --frames frames of play and print the figures as JSON")
        ->excludes(record)
        ->excludes(replay);
    try {
        cli.parse(argc, argv);
        // Counted rather than compared with the default: an explicit --frames 3600 must still end
        // a windowed run.
        o.framesGiven = frames->count() > 0;
        o.sizeGiven = !size.empty();
        if (!size.empty()) {
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(size);
            // "540x960" reads as 540, x, 960; "540x" fails at the second number and "540*960" at
            // the separator. Both sides must lie from 16 to 8192, which also turns away negative
            // sizes.
            if (!(in >> w >> x >> h) || x != 'x' || w < 16 || h < 16 || w > 8192 || h > 8192)
                throw CLI::ValidationError("--size", "expected WxH, e.g. 540x960");
            o.width = w;
            o.height = h;
        }
    } catch (const CLI::ParseError& e) {
        // --help lands here too, with code 0, so it is the presence of exitCode, not its value,
        // that says not to run.
        parsed.exitCode = cli.exit(e);
    }
    return parsed;
}

}  // namespace app
