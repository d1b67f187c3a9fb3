#include "app/Game.h"

#include "content/testlevel/SharedAssets.h"
#include "content/testlevel/StartScene.h"
#include "data/LoadingManager.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/RewardCalendar.h"
#include "platform/storage/SaveStore.h"

namespace app {

bool setUpGame(rp::World& world, const AppOptions& options) {
    // A long run would keep every line otherwise; nothing in the app reads them back.
    world.log().keepInMemory(false);
    if (options.log) world.log().toStderr();

    std::filesystem::path dir =
        options.dataDir.empty() ? rp::defaultDataDirectory() : std::filesystem::path(options.dataDir);
    world.system<rp::SaveStore>().setDirectory(dir);
    world.system<rp::AnalyticsSdk>().setDirectory(dir);
    world.system<rp::RewardCalendar>().setDirectory(dir);
    world.system<rp::AdsSdk>().loadSettings(dir);

    content::registerTestScenes(world);
    auto& scenes = world.system<rp::SceneManager>();
    int first = scenes.indexOf(options.startScene);
    if (first < 0) {
        world.log().write(std::string(rp::Log::errorPrefix) + "no scene named " + options.startScene);
        return false;
    }
    // Starting past the start scene still plays on the saved record: otherwise the
    // quit save would write the authored record over the player's progress.
    if (options.startScene != "start")
        game::LoadingManager::LoadSavedRecord(world, content::dataContainer(world));
    scenes.loadNow(first);
    return true;
}

int runHeadless(const AppOptions& options) {
    rp::World world(options.seed);
    if (!setUpGame(world, options)) return 1;
    world.run(options.frames);
    world.quit();
    return 0;
}

}  // namespace app
