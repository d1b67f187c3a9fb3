#pragma once

namespace rp {
class SceneObject;
class World;
}  // namespace rp

namespace content {

// The start scene: the loader that reads the saved record, and the loading screen it
// brings up after its wait, which loads the scene with build index `nextScene`.
struct StartScene {
    rp::SceneObject* loader = nullptr;
    rp::SceneObject* loadingScreen = nullptr;
};
StartScene buildStartScene(rp::World& world, int nextScene);

// "start" and then "level" in the scene list; the start scene's loading screen
// loads the level.
void registerTestScenes(rp::World& world);

}  // namespace content
