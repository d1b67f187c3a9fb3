#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace rp {
class NavAgent;
class SceneObject;
class World;
}  // namespace rp

namespace game {
class AICube;
class DestinationPoint;
class LevelPatch;
class PlayerCube;
}  // namespace game

namespace content {

// What the track needs to know of the runners: the husband's agent, which his waypoints
// steer, and the wife's path follower, which her junction triggers drive.
struct TrackRunners {
    rp::NavAgent* husbandAgent = nullptr;
    game::PlayerCube* wife = nullptr;
};

// Stand-in runners for a track without the runners' full prefabs: roots with an agent
// and a path follower, the husband's root collider and the wife's body trigger.
struct TestRunners {
    rp::SceneObject* wife = nullptr;
    rp::SceneObject* wifeBody = nullptr;
    rp::NavAgent* wifeAgent = nullptr;
    game::PlayerCube* wifePath = nullptr;
    rp::SceneObject* husband = nullptr;
    rp::NavAgent* husbandAgent = nullptr;
    game::AICube* husbandPath = nullptr;
    TrackRunners track() const { return {husbandAgent, wifePath}; }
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
TestTrack buildTestTrack(rp::World& world, const TrackRunners& runners);

// What the level controller does at level start, for runs that have none: both
// runners on the slot's poses, heading for its first waypoint.
void placeAtStart(const TestTrack& track, const TestRunners& runners);

}  // namespace content
