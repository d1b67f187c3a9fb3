#pragma once
#include <glm/glm.hpp>
#include <string>

namespace rp {
class NavAgent;
class SceneObject;
class World;
}  // namespace rp

namespace game {
class DestinationPoint;
class GenerateColleectable;
class HurdlesOnPath;
class PlayerCube;
class Target;
class Turn;
}  // namespace game

namespace content {

// Who the waypoints of a level steer: the husband's agent and the wife's path follower.
struct Runners {
    rp::NavAgent* husbandAgent = nullptr;
    game::PlayerCube* wife = nullptr;
};

struct WaypointTunables {
    // The husband's arrival volume around the point: small, so the snap onto the next
    // stretch's line as he is sent on is small too.
    glm::vec3 size{2.0f, 3.0f, 0.8f};
};

// The wife's triggers: a volume across the whole road, as high as her jumps.
struct TurnTriggerTunables {
    glm::vec3 size{9.0f, 6.0f, 2.0f};
    // An ordinary waypoint's inner and outer triggers share one volume this far before
    // it: she meets both in the same step, so she is sent on to the waypoint ahead and no
    // sideways swipe is ever lost to a turn there.
    float before = 1.5f;
};

struct Waypoint {
    rp::SceneObject* object = nullptr;
    game::DestinationPoint* point = nullptr;
    game::Target* target = nullptr;
};

// A waypoint at `at` in the parent's frame. `along` is the way the stretch that leads to
// it runs, in world space once the patch stands as authored; the runners heading for it
// are held on its line. Every waypoint hands the wife the branches of the one ahead as
// she passes it (assignLeftRightWithForward).
Waypoint buildWaypoint(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                       glm::vec3 worldAlong, float yawInParent, game::HurdlesOnPath& hurdles,
                       game::GenerateColleectable& pickups, const Runners& runners,
                       const WaypointTunables& t = {});

// A point only the wife is sent to (the end of a closed road): a Target, no husband side.
Waypoint buildWifeOnlyPoint(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                            const Runners& runners);

// One Turn trigger at `at` facing `yawInParent`.
game::Turn& buildTurnTrigger(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                             float yawInParent, game::Target& target, bool inner,
                             const TurnTriggerTunables& t = {});

// The shared inner-and-outer volume of an ordinary waypoint, `before` metres ahead of it
// along `forward` (parent frame). Her leaving it puts away the rows of the waypoint's
// stretch.
rp::SceneObject& buildWaypointTriggers(rp::World& w, rp::SceneObject& parent, const Waypoint& wp,
                                       glm::vec3 forward, const TurnTriggerTunables& t = {});

}  // namespace content
