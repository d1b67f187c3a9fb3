#include "content/bot/LevelRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/replay/ScratchDir.h"
#include "content/scenes/Scenes.h"
#include "level/GameController.h"
#include "level/GameManager.h"
#include "level/RevivalPanel.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The start scene waits and loads for a few seconds; a minute means it never will.
constexpr int kStartSceneFrames = 3600;

// The game from its start scene, as a player starts it: the saved record is read, the
// ads and analytics come up, and the loading screen brings the level in. The level's
// frames are counted from there.
void loadGameLevel(rp::World& world) {
    auto& scenes = world.system<rp::SceneManager>();
    registerScenes(scenes);
    scenes.loadNow(scenes.indexOf("start"));
    const int level = scenes.indexOf("level");
    for (int frame = 0; frame < kStartSceneFrames && scenes.activeScene() != level; ++frame)
        world.step(kFrame);
}

// What the level's log says happened: the catch, the hits, the way it was lost.
struct LogWatch {
    bool caught = false;
    bool revivalExpired = false;
    int hits = 0;

    void read(const std::string& line) {
        // Written once the catch has gone through; the husband's own "Catch" comes first
        // and stands even when his side of it fails.
        if (line == "Husband Catcher") caught = true;
        // A hit she survives names the hurdle; a fatal one (hurdle or building) asks
        // for the fall.
        else if (line.rfind("Name res ", 0) == 0 || line == "Add fall funtion here")
            ++hits;
        // Only the revival screen's running out sends the wife's failure.
        else if (line == "From Fail")
            revivalExpired = true;
    }
};

// Watches the level's revival screens, found once: a look-up walks every behaviour.
class RevivalWatch {
public:
    explicit RevivalWatch(rp::World& world) {
        for (game::RevivalPanel* p : world.findAll<game::RevivalPanel>(true)) panels_.push_back(p);
    }
    bool open() const {
        return std::any_of(panels_.begin(), panels_.end(), [](const rp::Ref<game::RevivalPanel>& p) {
            return p && p->object().activeInHierarchy();
        });
    }

private:
    std::vector<rp::Ref<game::RevivalPanel>> panels_;
};

}  // namespace

std::string toJson(const LevelSummary& s) {
    nlohmann::ordered_json j;
    j["level"] = s.level;
    j["seed"] = s.seed;
    j["result"] = s.result;
    j["time"] = s.time;
    j["coins"] = s.coins;
    j["hits"] = s.hits;
    j["revived"] = s.revived;
    j["frames"] = s.frames;
    return j.dump();
}

LevelSummary runLevel(int level, uint64_t seed, bool autoplay, const RunOptions& options) {
    // Declared before the world: the world's log writes into it up to its last line.
    LogWatch watch;
    std::unique_ptr<ScratchDir> scratch;
    std::filesystem::path dir = options.dataDir;
    if (dir.empty()) {
        scratch = std::make_unique<ScratchDir>();
        dir = scratch->path();
    }

    LevelSummary summary;
    summary.level = level;
    summary.seed = seed;
    {
        rp::World world(seed);
        world.log().keepInMemory(false);
        if (options.log) world.log().toStderr();
        world.log().addSink([&watch](const std::string& line) { watch.read(line); });
        world.system<rp::SaveStore>().setDirectory(dir);
        world.system<rp::AnalyticsSdk>().setDirectory(dir);
        if (options.onStart) options.onStart(world, level, seed, dir);
        auto input = std::make_shared<rp::ScriptedInput>();
        world.system<rp::Input>().setBackend(options.wrapInput ? options.wrapInput(world, input) : input);

        if (options.loadLevel)
            options.loadLevel(world);
        else
            loadGameLevel(world);

        // Each level's mistakes fall where that level's seed says.
        BotSettings settings = options.bot;
        settings.mistakeSeed ^= seed * 0x9e3779b97f4a7c15ull;
        AutoplayBot bot(input, settings);
        RevivalWatch revival(world);
        bool wasReviving = false;
        uint64_t caughtAt = 0;
        uint64_t frames = 0;
        const game::GameController* controller = nullptr;
        while (frames < options.frameCap) {
            if (autoplay) bot.think(world);
            if (options.beforeStep && !options.beforeStep(world)) break;
            world.step(kFrame);
            ++frames;
            controller = game::GameController::Instance();

            bool reviving = revival.open();
            if (wasReviving && !reviving && !(controller && controller->gameOver)) ++summary.revived;
            wasReviving = reviving;

            if (watch.caught && caughtAt == 0) caughtAt = frames;
            if (controller && controller->gameOver) break;
            // The ending plays on after the catch; the win is decided already.
            if (caughtAt != 0 && frames - caughtAt >= options.afterCatchCap) break;
        }
        summary.frames = frames;
        summary.result = watch.caught ? "caught" : watch.revivalExpired ? "revival_expired" : "distance";
        if (controller) {
            summary.time = controller->timeText ? controller->timeText->text
                                                : game::GameController::TimerText(controller->levelTime());
        } else {
            summary.time = game::GameController::TimerText(0.0f);
        }
        std::vector<game::GameManager*> managers = world.findAll<game::GameManager>(true);
        if (!managers.empty()) summary.coins = managers.front()->collectedCoins;
        summary.hits = watch.hits;
        world.quit();
    }
    return summary;
}

std::vector<LevelSummary> runLevels(int count, uint64_t seed, bool autoplay, const RunOptions& options,
                                    const std::function<void(const LevelSummary&)>& onEach) {
    std::vector<LevelSummary> out;
    for (int level = 1; level <= count; ++level) {
        out.push_back(runLevel(level, seed + static_cast<uint64_t>(level - 1), autoplay, options));
        if (onEach) onEach(out.back());
    }
    return out;
}

}  // namespace content
