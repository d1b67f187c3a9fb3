#pragma once
#include "app/AppOptions.h"

namespace rp {
class World;
}

namespace app {

// Everything a run needs before its first frame: log sinks, the data directory
// of the save store and the analytics file, the scene list, and the start scene
// loaded. Returns false (with a log line) when the start scene is unknown.
bool setUpGame(rp::World& world, const AppOptions& options);

// Steps the world `options.frames` times at 60 Hz, then quits (the last save).
int runHeadless(const AppOptions& options);

}  // namespace app
