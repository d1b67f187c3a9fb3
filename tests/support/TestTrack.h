#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "content/prefabs/Runners.h"
#include "content/prefabs/Waypoints.h"

namespace rp {
class SceneObject;
class World;
}  // namespace rp

namespace game {
class DestinationPoint;
class LevelPatch;
}  // namespace game

namespace content {

// Stand-in runners for a track without the runners' full prefabs, in the real runners'
// structs: roots with an agent and a path follower, the husband's root collider and the
// wife's body trigger; the rest stays unset.
struct TestRunners {
    Wife wife;
    Husband husband;
    Runners track() const { return {husband.agent, wife.path}; }
};

struct TestRunnerOptions {
    float husbandSpeed = 9.0f;
    float wifeSpeed = 9.0f;
    float maxDistanceFromHusband = 30.0f;
};

TestRunners buildTestRunners(rp::World& world, const TestRunnerOptions& options = {});

// One level patch of the test track and its waypoints by role.
struct TestPatch {
    rp::SceneObject* root = nullptr;
    game::LevelPatch* patch = nullptr;
    // The way the patch runs in from: 0 along +z, 90 along +x, -90 along -x.
    float heading = 0.0f;
    rp::SceneObject* first = nullptr;
    rp::SceneObject* junction = nullptr;
    std::vector<rp::SceneObject*> secondLast;  // the ends of its live branches
    std::vector<rp::SceneObject*> last;
};

// The level's start slot on the test track and its level patches, the first one the
// level starts on.
struct TestTrack {
    rp::SceneObject* root = nullptr;
    std::vector<TestPatch> patches;
    rp::SceneObject* firstWaypoint = nullptr;  // the slot's first waypoint
    rp::SceneObject* wifeStart = nullptr;      // the slot's pose of the wife
    rp::SceneObject* husbandStart = nullptr;   // and of the husband
    std::vector<game::DestinationPoint*> waypoints;
};

// Lays the endless test track out: six level patches (two per heading) that follow
// one another for ever, with hurdle rows of every kind, coin waves, props, junctions
// with their triggers and dead ends. Runs inside one build.
TestTrack buildTestTrack(rp::World& world, const Runners& runners);

// What the level controller does at level start, for runs that have none: both
// runners on the slot's poses, heading for its first waypoint.
void placeAtStart(const TestTrack& track, const TestRunners& runners);

}  // namespace content
