#pragma once
#include "app/AppOptions.h"

namespace app {

// --record FILE: runs the headless levels or frames the options ask for, writing the
// seed, the scene, the saved state it starts from and every step's input to the file.
int recordRun(const AppOptions& options);

// --replay FILE: plays a record back headless, on a temporary data directory seeded with
// the recorded state, printing what the recorded run printed. A record this build cannot
// play, or a replay that stops matching it, is one line on stderr and exit code 1.
int replayRecord(const AppOptions& options);

}  // namespace app
