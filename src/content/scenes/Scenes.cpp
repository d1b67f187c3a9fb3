#include "content/scenes/Scenes.h"

#include "content/audio/SoundBank.h"
#include "content/menu/MenuScene.h"
#include "content/prefabs/LoadingMusic.h"
#include "content/prototypes/PrototypesScene.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "data/LoadingManager.h"
#include "data/Systems.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "services/AdsManager.h"
#include "services/FireBaseInitializer.h"

namespace content {

void buildStartScene(rp::World& w, int nextScene, const SceneOptions& o) {
    w.beginBuild();
    w.create("Systems").add<game::Systems>();
    w.create("FireBase").add<game::FireBaseInitializer>();
    w.create("Ads Manager").add<game::AdsManager>();

    LoadingView loading = buildLoadingView(w, "Loading Screen", nextScene, true, o.level.screens);
    auto& loader = w.create("LoadingManager").add<game::LoadingManager>();
    loader.dataContainer = &dataContainer(w);
    loader.loadingManager = loading.object;
    loader.wait = o.startWait;
    // The start is a loading screen too: its tune plays from the first frame.
    auto& tune = loader.object().add<LoadingMusic>();
    tune.dataContainer = &dataContainer(w);
    tune.music = soundBank().loadingMusic;
    w.endBuild();
}

void registerScenes(rp::SceneManager& scenes, const SceneOptions& o) {
    // Build indices are fixed as the list is made: start, then menu, then level.
    const int start = scenes.sceneCount();
    const int next = o.afterStart == "menu" ? start + 1 : start + 2;
    scenes.addScene("start", [next, o](rp::World& world) { buildStartScene(world, next, o); });
    scenes.addScene("menu", buildMenuScene);
    scenes.addScene("level", [o](rp::World& world) { buildLevel(world, o.level); });
    // Reached only from the command line: a test ground for the alternative runners.
    scenes.addScene("prototypes", buildPrototypesScene);
}

}  // namespace content
