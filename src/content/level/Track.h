#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "content/prefabs/LevelPatch.h"
#include "content/prefabs/Scenery.h"

namespace content {

struct TrackTunables {
    // Start slots, each on its own start patch far from the others (the middle one at
    // the origin, so positions keep their precision), and the environment of each.
    std::vector<int> slotEnvironments{0, 2, 4};  // street, park, airport
    float slotSpacing = 3000.0f;
    // The level patches come in `groups` generations: a second-last waypoint only ever
    // offers patches of the next generation, so the patch under the husband (this
    // generation) and the one the wife may still be on (the one before) are never
    // moved. Three is the least that keeps both out of reach.
    int groups = 3;
    // Where unplaced patches wait, far south of any road: the track only ever runs
    // north, east or west.
    glm::vec3 storage{-6000.0f, 0.0f, -10000.0f};
    float storageSpacing = 400.0f;
    // Pieces of side scenery per environment: at most four are out at once.
    int piecesPerEnvironment = 6;
    LevelPatchTunables patch;
    PathPatchTunables piece;
};

struct Track {
    rp::SceneObject* root = nullptr;
    std::vector<BuiltPatch> starts;                      // one per start slot
    std::vector<BuiltPatch> patches;                     // the ones that get placed
    std::vector<int> generation;                         // of each entry of `patches`
    std::vector<std::vector<rp::SceneObject*>> scenery;  // pools, by environment
};

// The headings a patch may run along and the kinds of patch for each: the way always
// turns back north, so the track never runs back over itself.
struct PatchPlan {
    float heading;
    PatchKind kind;
};
const std::vector<PatchPlan>& patchPlans();

// Every level patch, start patch and scenery pool of the level, with each branch end's
// candidates (the next generation's patches that face along its exit).
Track buildTrack(rp::World& w, const Runners& runners, game::NavAIController& husband,
                 const TrackTunables& t = {});

}  // namespace content
