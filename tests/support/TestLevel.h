#pragma once
#include <vector>

namespace rp {
class Canvas;
class SceneObject;
class TextLabel;
class VideoPlayer;
class World;
}  // namespace rp

namespace game {
class AICube;
class GameController;
class LevelFader;
class VideoCanvasEnabler;
class PlayerCube;
class PropEnabler;
}  // namespace game

namespace content {

struct TestLevelOptions {
    // One intro clip per start slot; the number of slots follows.
    std::vector<double> introSeconds{7.8, 7.2};
    // One ending clip per environment: street, railway, park, desert, airport.
    std::vector<double> endingSeconds{10.0, 10.0, 10.0, 10.0, 10.0};
};

// The objects of the test level that tests, benchmarks and later content reach for.
// playerCube and aiCube are the runners' root objects; their path followers are
// there, switched off, for the level controller to hand the first waypoint to.
struct TestLevel {
    game::GameController* controller = nullptr;
    game::VideoCanvasEnabler* canvasEnabler = nullptr;
    game::LevelFader* fader = nullptr;
    rp::VideoPlayer* videoPlayer = nullptr;
    rp::Canvas* videoCanvasCanvas = nullptr;
    rp::TextLabel* timeText = nullptr;
    rp::SceneObject* videoCanvas = nullptr;
    rp::SceneObject* levelFader = nullptr;
    rp::SceneObject* playerCube = nullptr;
    rp::SceneObject* aiCube = nullptr;
    game::PlayerCube* playerPath = nullptr;
    game::AICube* aiPath = nullptr;
    rp::SceneObject* playCanvas = nullptr;
    rp::SceneObject* completePanel = nullptr;
    rp::SceneObject* failPanel = nullptr;
    rp::SceneObject* pausePanel = nullptr;
    rp::SceneObject* settingPanel = nullptr;
    std::vector<rp::SceneObject*> startPlayer, startAi, targets;
    std::vector<game::PropEnabler*> firstProps;
};

// Lays the level out in the world (inside one build, so nothing wakes before it is
// whole).
TestLevel buildTestLevel(rp::World& world, const TestLevelOptions& options = {});

}  // namespace content
