#pragma once
#include "content/level/Level.h"

namespace rp {
class SceneManager;
class World;
}  // namespace rp

namespace content {

struct SceneOptions {
    // Scaled seconds the start scene waits, with the record loaded, before its loading
    // screen comes up.
    float startWait = 1.5f;
    LevelOptions level;
};

// The start scene: the analytics initialiser, the scene ad manager and the Systems
// object (all three kept across loads), the loader that reads the saved record, and
// the loading screen it brings up after its wait, which loads scene `nextScene`.
void buildStartScene(rp::World& world, int nextScene, const SceneOptions& options = {});

// "start" and then "level" in the scene list. Until there is a menu scene, the start
// scene's loading screen leads straight to the level, and the result screens' "Play
// again" loads the level afresh through the level's own loading screen.
void registerScenes(rp::SceneManager& scenes, const SceneOptions& options = {});

}  // namespace content
