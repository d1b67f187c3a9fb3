#pragma once
#include <functional>
#include <memory>

#include "app/AppOptions.h"

namespace rp {
class InputBackend;
class World;
}  // namespace rp

namespace app {

// Everything a run needs before its first frame: log sinks, the data directory
// of the save store and the analytics file, the scene list, and the start scene
// loaded. Returns false (with a log line) when the start scene is unknown.
bool setUpGame(rp::World& world, const AppOptions& options);
// The same in two halves, for a window: everything but the start scene's build, and
// that build, which waits until the window is open (its sounds are made meanwhile).
bool setUpGameBeforeScene(rp::World& world, const AppOptions& options);
void loadStartScene(rp::World& world, const AppOptions& options);

// The data directory the run saves in is one it can write in: --data-dir is made if
// missing, and must then be a directory the game may write in; the default one is
// checked when it exists. Otherwise one line on stderr names the folder and the cause,
// and false: a run that cannot save the player's progress does not start.
bool checkDataDirectory(const AppOptions& options);

// Where the start scene's loading screen leads in this run.
std::string afterStartScene(const AppOptions& options);

// Seams of a headless run for recording and replaying it; each may be empty.
struct FrameHooks {
    // Before setUpGame, on the fresh world.
    std::function<void(rp::World&)> beforeSetUp;
    // The input backend instead of the given one (the bot's script, or none).
    std::function<std::shared_ptr<rp::InputBackend>(rp::World&, std::shared_ptr<rp::InputBackend>)> wrapInput;
    // Before every step; false ends the run.
    std::function<bool(rp::World&)> beforeStep;
    // After the last step, before the quit.
    std::function<void(rp::World&)> afterRun;
};

// Steps the world `options.frames` times at 60 Hz (the bot at the controls with
// --autoplay), then quits (the last save). Returns the exit code.
int runFrames(const AppOptions& options, const FrameHooks& hooks = {});

// The headless run the options ask for: a replay, a recording, levels or frames.
int runHeadless(const AppOptions& options);

}  // namespace app
