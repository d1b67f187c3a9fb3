#include "app/Game.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Recording.h"
#include "content/bot/AutoplayBot.h"
#include "content/bot/LevelRun.h"
#include "content/scenes/Scenes.h"
#include "content/shared/SharedAssets.h"
#include "data/LoadingManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/RewardCalendar.h"
#include "platform/storage/SaveStore.h"

namespace app {

std::string afterStartScene(const AppOptions& options) {
    if (!options.afterStart.empty()) return options.afterStart;
    return options.headless || options.autoplay || !options.screenshot.empty() || options.measure ? "level"
                                                                                                  : "menu";
}

bool setUpGame(rp::World& world, const AppOptions& options) {
    if (!setUpGameBeforeScene(world, options)) return false;
    loadStartScene(world, options);
    return true;
}

bool setUpGameBeforeScene(rp::World& world, const AppOptions& options) {
    // A long run would keep every line otherwise; nothing in the app reads them
    // back.
    world.log().keepInMemory(false);
    if (options.log)
        world.log().toStderr();
    else
        world.log().errorsToStderr();

    std::filesystem::path dir =
        options.dataDir.empty() ? rp::defaultDataDirectory() : std::filesystem::path(options.dataDir);
    world.system<rp::SaveStore>().setDirectory(dir);
    world.system<rp::AnalyticsSdk>().setDirectory(dir);
    world.system<rp::RewardCalendar>().setDirectory(dir);
    world.system<rp::AdsSdk>().loadSettings(dir);

    // A player in a window comes to the menu; headless runs and the bot's demo go
    // straight into play.
    content::SceneOptions sceneOptions;
    sceneOptions.afterStart = afterStartScene(options);
    content::registerScenes(world.system<rp::SceneManager>(), sceneOptions);
    if (world.system<rp::SceneManager>().indexOf(options.startScene) < 0) {
        world.log().write(std::string(rp::Log::errorPrefix) + "no scene named " + options.startScene);
        return false;
    }
    // The saved record is read before the first frame, whatever the first scene: a run
    // that quits before the start scene's loader has read it (a window that cannot open,
    // no frames asked for, a start past the start scene) would otherwise save the
    // authored record over the player's progress. The start scene's loader then finds
    // it read.
    game::LoadingManager::LoadSavedRecord(world, content::dataContainer(world));
    return true;
}

bool checkDataDirectory(const AppOptions& options) {
    namespace fs = std::filesystem;
    // A run of levels without a folder plays each on a fresh record and saves nothing.
    if (options.dataDir.empty() && options.levels > 0) return true;
    const fs::path dir = options.dataDir.empty() ? rp::defaultDataDirectory() : fs::path(options.dataDir);
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "rollingpin: cannot keep the saved progress in %s: %s\n", dir.c_str(),
                     why.c_str());
        return false;
    };
    std::error_code ec;
    if (!options.dataDir.empty() && !fs::exists(fs::symlink_status(dir, ec))) {
        fs::create_directories(dir, ec);
        if (ec) return refuse(ec.message());
    }
    const fs::file_status status = fs::status(dir, ec);
    if (!fs::exists(status)) return true;  // the default folder is made at the first save
    if (!fs::is_directory(status)) return refuse("it is not a directory");
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return refuse(std::strerror(errno));
    return true;
}

void loadStartScene(rp::World& world, const AppOptions& options) {
    auto& scenes = world.system<rp::SceneManager>();
    scenes.loadNow(scenes.indexOf(options.startScene));
}

namespace {

int runLevels(const AppOptions& options) {
    content::RunOptions run;
    run.dataDir = options.dataDir;  // empty: every level on a fresh record of its own
    run.log = options.log;
    run.bot.mistakeRate = options.mistakes;
    run.bot.revive = !options.noRevive;
    content::runLevels(options.levels, options.seed, options.autoplay, run,
                       [](const content::LevelSummary& s) { printLine(content::toJson(s)); });
    return 0;
}

}  // namespace

int runFrames(const AppOptions& options, const FrameHooks& hooks) {
    rp::World world(options.seed);
    if (hooks.beforeSetUp) hooks.beforeSetUp(world);
    if (!setUpGame(world, options)) return 1;
    std::shared_ptr<rp::ScriptedInput> script;
    if (options.autoplay) script = std::make_shared<rp::ScriptedInput>();
    std::shared_ptr<rp::InputBackend> input = script;
    if (hooks.wrapInput) input = hooks.wrapInput(world, input);
    world.system<rp::Input>().setBackend(input);
    std::unique_ptr<content::AutoplayBot> bot;
    if (script) bot = std::make_unique<content::AutoplayBot>(script);
    for (int i = 0; i < options.frames && !world.hasQuit(); ++i) {
        if (bot) bot->think(world);
        if (hooks.beforeStep && !hooks.beforeStep(world)) break;
        world.step(1.0f / 60.0f);
    }
    if (hooks.afterRun) hooks.afterRun(world);
    world.quit();
    return 0;
}

int runHeadless(const AppOptions& options) {
    if (!options.replay.empty()) return replayRecord(options);
    if (!options.record.empty()) return recordRun(options);
    if (options.levels > 0) return runLevels(options);
    return runFrames(options);
}

}  // namespace app
