#pragma once
#include <glm/glm.hpp>
#include <string>

#include "content/prefabs/Waypoints.h"

namespace content {

struct EnvironmentTheme;

// The window in which a sideways swipe takes a branch, from its inner trigger (this far
// before the junction, thin) to its outer one past it. The inner one stays clear of the
// cross road (lanes 2.5 m and her body 0.4 m either side of its line), which a wife in a
// branch, or revived, runs along. A swipe snaps her onto the branch's line, some metres
// on; the husband's junction volume is deep enough that he is sent into his branch, and
// snapped on, about as early.
struct JunctionTunables {
    float windowBefore = 4.0f;
    glm::vec3 innerTrigger{9.0f, 6.0f, 1.5f};
    float windowAfter = 6.0f;
    TurnTriggerTunables outer;
    glm::vec3 volume{2.0f, 3.0f, 7.5f};
};

// A junction waypoint at `at` (approached along the parent's +z) with its inner and outer
// triggers; her leaving the inner one puts away the rows of the approach. Its branches,
// forward way and next waypoints are the patch's to set.
Waypoint buildJunction(rp::World& w, rp::SceneObject& parent, glm::vec3 at, glm::vec3 worldAlong,
                       game::HurdlesOnPath& hurdles, game::GenerateColleectable& pickups,
                       const Runners& runners, const JunctionTunables& t = {});

struct DeadEndTunables {
    float faceAt = 9.0f;                      // from the junction to the building's face
    glm::vec3 building{12.0f, 12.0f, 10.0f};  // across the side road, height, depth
};

// The building ("Building", solid) that closes a side road running from `junction`
// along `dir` (parent frame).
rp::SceneObject& buildDeadEndBuilding(rp::World& w, rp::SceneObject& parent, const std::string& name,
                                      glm::vec3 junction, glm::vec3 dir, const EnvironmentTheme& look,
                                      const DeadEndTunables& t = {});

}  // namespace content
