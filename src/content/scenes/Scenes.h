#pragma once
#include <string>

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
    // Where the start scene's loading screen leads: "level" (straight into play, as the
    // autoplay runs expect) or "menu".
    std::string afterStart = "level";
    LevelOptions level;
};

// The start scene: the analytics initialiser, the scene ad manager and the Systems
// object (all three kept across loads), the loader that reads the saved record, and
// the loading screen it brings up after its wait, which loads scene `nextScene`.
void buildStartScene(rp::World& world, int nextScene, const SceneOptions& options = {});

// "start", "menu", "level" and "prototypes" in the scene list, in that order. The start scene's loading
// screen leads to `afterStart`; the menu's Play loads the level; in the level, "Play
// again" loads it afresh and "Main menu" goes back to the menu, each through a loading
// screen of the level's own.
void registerScenes(rp::SceneManager& scenes, const SceneOptions& options = {});

}  // namespace content
