#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/prefabs/HurdleRow.h"
#include "content/prefabs/Junction.h"
#include "content/prefabs/Props.h"
#include "content/prefabs/Scenery.h"
#include "content/prefabs/Stretch.h"
#include "content/prefabs/Waypoints.h"

namespace game {
class DestinationPoint;
class LevelPatch;
class NavAIController;
class PropEnabler;
}  // namespace game

namespace content {

// The shapes of level patch. Every patch runs in along its own +z from its origin, where
// the patch before it ends.
// - Straight: a long straight; the way out is straight on.
// - DeadSide: a junction whose way on is straight on; a side road ends at a building.
// - Fork: the husband turns left or right at random; straight on the road is closed.
// - TurnLeft / TurnRight: he always turns that way; the other side ends at a building,
//   straight on is closed.
// - Start: a Straight with a run-in where the runners wait, and the slot's first prop
//   spot; the level starts here and it is never moved.
enum class PatchKind { Start, Straight, DeadSide, Fork, TurnLeft, TurnRight };

struct LevelPatchTunables {
    float laneWidth = 2.5f;
    float roadHalfWidth = 4.5f;
    float groundHalfWidth = 30.0f;

    // Along a Straight (and a Start): its first waypoint, the second-last one (which
    // places the next patch, early, so the road ahead is there long before the wife
    // sees it), a middle one and the last one at its end.
    float firstAt = 10.0f;
    float straightSecondLastAt = 25.0f;
    float straightMidAt = 70.0f;
    float straightLength = 120.0f;
    std::vector<float> midRows{12.0f, 27.0f};          // along the stretch to the middle waypoint
    std::vector<float> lastRows{12.0f, 26.0f, 38.0f};  // along the stretch to the last one

    // A junction patch: the junction, and along each way out from it the second-last and
    // the last waypoint.
    float junctionAt = 90.0f;
    std::vector<float> approachRows{14.0f, 30.0f, 46.0f, 62.0f};  // from the first waypoint
    float branchSecondLastAt = 12.0f;
    float branchLength = 50.0f;
    std::vector<float> branchRows{10.0f, 24.0f};  // from the second-last waypoint
    JunctionTunables junction;
    // A dead end: its building, and the (Dead) waypoint behind it.
    DeadEndTunables deadEnd;
    float deadPointAt = 24.0f;
    // A closed road straight on, and where the wife who stays on it stops.
    float closedRoadLength = 22.0f;

    // The Start's run-in and where the runners and the first prop spot wait on it.
    float runIn = 40.0f;
    float wifeStartAt = -24.0f;
    float husbandStartAt = -10.0f;
    float firstPropAt = -5.0f;

    // The first `staticScenery` metres have scenery of their own (pieces from a pool
    // would pop up in front of the wife there); from there on pieces of `pieceLength`
    // are brought by placement triggers the husband passes at `placementAt`.
    float staticScenery = 40.0f;
    float pieceLength = 40.0f;
    float placementAt = 2.0f;
    float staticSlotSpacing = 13.0f;
    // A prop spot (offers an unlocked prop on half the levels) this far into the patch.
    float propSpotAt = 47.0f;

    WaypointTunables waypoint;
    TurnTriggerTunables triggers;
    StretchTunables stretch;
    SceneryTunables scenery;
    PropSpotTunables spot;
};

// The rows a patch's stretches take their lanes from: `rowBook(env)` for an environment.
const std::vector<RowLayout>& rowBook(int envIndex);

struct PatchExit {
    game::DestinationPoint* secondLast = nullptr;  // places the next patch
    rp::SceneObject* place = nullptr;              // where the next patch's origin goes
    float heading = 0.0f;                          // of the patches that may follow
};

struct BuiltPatch {
    rp::SceneObject* root = nullptr;
    game::LevelPatch* patch = nullptr;
    PatchKind kind = PatchKind::Straight;
    int envIndex = 0;
    float heading = 0.0f;
    Waypoint first;
    std::vector<PatchExit> exits;
    std::vector<Waypoint> waypoints;  // every waypoint of the husband's, in build order
    std::vector<Waypoint> deadEnds;
    game::PropEnabler* propSpot = nullptr;
    // A Start's.
    rp::SceneObject* wifeStart = nullptr;
    rp::SceneObject* husbandStart = nullptr;
    game::PropEnabler* firstProps = nullptr;
};

// A level patch of `kind` at `at`, turned to `heading` (degrees; 0 runs along +z). Its
// second-last waypoints get their candidate patches from the track layout afterwards.
// `sceneryPool` is the pool of its environment's path patches.
BuiltPatch buildLevelPatch(rp::World& w, rp::SceneObject& parent, const std::string& name, PatchKind kind,
                           int number, int envIndex, float heading, glm::vec3 at, const Runners& runners,
                           game::NavAIController& husband, const std::vector<rp::SceneObject*>& sceneryPool,
                           const LevelPatchTunables& t = {});

}  // namespace content
