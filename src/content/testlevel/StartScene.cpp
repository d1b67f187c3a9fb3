/*
 * Builds a start scene of two parts, a loading screen that begins inactive and a LoadingManager
 * that holds a pointer to it, and registers it ahead of the test level. The screen is made first,
 * because the loader and the returned StartScene both point into it or at it. Everything is
 * created between beginBuild and endBuild.
 */
#include "content/testlevel/StartScene.h"

#include "content/testlevel/SharedAssets.h"
#include "content/testlevel/TestLevel.h"
#include "data/DataContainer.h"
#include "data/LoadingManager.h"
#include "level/LoadingScreen.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"

namespace content {

StartScene buildStartScene(rp::World& w, int nextScene) {
    StartScene scene;
    w.beginBuild();
    auto& screen = w.create("Loading Screen");
    screen.add<rp::Canvas>().sortingOrder = 50;
    auto& rect = screen.add<rp::RectPlacement>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    screen.add<rp::Image>().color = {0.1f, 0.1f, 0.15f, 1};
    auto& title = w.create("Loading Title", &screen);
    title.add<rp::RectPlacement>().size = {900, 160};
    title.add<rp::TextLabel>().text = "Rolling Pin Run";
    auto& bar = w.create("Loading Bar", &screen);
    auto& barRect = bar.add<rp::RectPlacement>();
    // Both anchors share one point, a quarter along the second axis, so the bar does not stretch
    // and its size is the one given below.
    barRect.anchorMin = barRect.anchorMax = {0.5f, 0.25f};
    barRect.size = {800, 40};
    auto& fill = bar.add<rp::Image>();
    fill.filled = true;
    // The bar starts empty; the LoadingScreen gets a pointer to this image as its fillBar.
    fill.setFillAmount(0);
    auto& loading = screen.add<game::LoadingScreen>();
    loading.fillBar = &fill;
    loading.sceneIndex = nextScene;
    // Switched off only after its parts are in place; the loader keeps the pointer to it.
    screen.setActive(false);

    auto& loaderObject = w.create("LoadingManager");
    auto& loader = loaderObject.add<game::LoadingManager>();
    loader.dataContainer = &dataContainer(w);
    loader.loadingManager = &screen;
    loader.wait = 1.5f;

    scene.loader = &loaderObject;
    scene.loadingScreen = &screen;
    w.endBuild();
    return scene;
}

void registerTestScenes(rp::World& w) {
    auto& scenes = w.system<rp::SceneManager>();
    // Build indices are fixed when the list is made: the level comes right after start.
    int start = scenes.sceneCount();
    // `start` is captured by value, as the builder runs after this function has returned. In an
    // empty list start is 0 and the level 1.
    scenes.addScene("start", [start](rp::World& world) { buildStartScene(world, start + 1); });
    scenes.addScene("level", [](rp::World& world) { buildTestLevel(world); });
}

}  // namespace content
