#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "app/AppOptions.h"

namespace rp {
class World;
}
namespace content {
struct Record;
struct RecordedRun;
class ReplayInput;
}  // namespace content

namespace app {

// --record FILE: runs the headless levels or frames the options ask for, writing the
// seed, the scene, the saved state it starts from and every step's input to the file.
int recordRun(const AppOptions& options);

// --replay FILE: plays a record back headless, on a temporary data directory seeded with
// the recorded state, printing what the recorded run printed. A record this build cannot
// play, or a replay that stops matching it, is one line on stderr and exit code 1.
int replayRecord(const AppOptions& options);

// The replay's input for one run in `world`: its screen taps go the front end's way (a
// shown ad's overlay first, then the buttons).
std::shared_ptr<content::ReplayInput> replayInto(rp::World& world, const content::Record& record,
                                                 const content::RecordedRun& run);
// A tap on the window's screen, taken as the front end takes it.
void screenTap(rp::World& world, glm::vec2 at, glm::vec2 screen);

}  // namespace app
