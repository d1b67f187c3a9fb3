#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/bot/AutoplayBot.h"

namespace rp {
class InputBackend;
class World;
}  // namespace rp

namespace content {

// How one headless level ended, as `rollingpin --headless --levels K` prints it.
struct LevelSummary {
    int level = 0;
    uint64_t seed = 0;
    // "caught": she caught him. "distance": he got away — she fell too far behind, or the
    // level reached its frame cap without an end. "revival_expired": a fatal hit, and the
    // revival screen ran out into the failure screen.
    std::string result;
    std::string time;  // the level timer's text when the level ended
    int coins = 0;     // coins collected in the level
    int hits = 0;      // hurdles and buildings run into, the fatal ones included
    int revived = 0;   // revivals taken on the revival screen
    uint64_t frames = 0;
};

// One line: {"level":1,"seed":7,"result":"caught","time":"01:15:50","coins":12,"hits":2,
// "revived":0,"frames":4530}, in that key order, no spaces.
std::string toJson(const LevelSummary& summary);

struct RunOptions {
    // Brings the level scene into a fresh world (scene list, shared assets, the level
    // loaded; it may step the world to get there). Empty: the game's own scenes, from
    // the start scene until the level scene is in.
    std::function<void(rp::World&)> loadLevel;
    // Frames one level may last, from its loading; a level still running then counts
    // as "distance" (he was never caught). Ten minutes at 60 Hz.
    uint64_t frameCap = 36000;
    // Frames a caught level may run on to its completion screen before it is called.
    uint64_t afterCatchCap = 1200;
    // Where the save store and analytics write. Empty: a fresh folder per level under the
    // system's temporary directory, removed afterwards, so autoplay never touches the
    // player's record and every level starts from the authored one.
    std::string dataDir;
    // Copy every level's log to stderr.
    bool log = false;
    BotSettings bot;

    // Seams for recorded runs (content/replay); each may be empty.
    // Called once the level's world has its data directory, before anything else.
    std::function<void(rp::World&, int level, uint64_t seed, const std::filesystem::path& dataDir)> onStart;
    // The input backend the world gets instead of the bot's script (handed over).
    std::function<std::shared_ptr<rp::InputBackend>(rp::World&, std::shared_ptr<rp::InputBackend> script)>
        wrapInput;
    // Called before every step of the level, after the bot has thought; false ends
    // the level there.
    std::function<bool(rp::World&)> beforeStep;
};

// Plays one level headless at 60 Hz in a world of its own seeded with `seed`, with the
// autoplay bot at the controls or nobody, until the level ends.
LevelSummary runLevel(int level, uint64_t seed, bool autoplay, const RunOptions& options);

// Levels 1..count, level i seeded with seed + i - 1: a level plays the same whether it
// is run alone or among others. onEach (may be empty) sees each summary as it comes.
std::vector<LevelSummary> runLevels(int count, uint64_t seed, bool autoplay, const RunOptions& options,
                                    const std::function<void(const LevelSummary&)>& onEach);

}  // namespace content
