/*
 * Builds the trigger volumes and markers that steer the two runners along the road. A waypoint
 * carries a DestinationPoint for the husband's agent and a Target for the wife; the Turn triggers
 * refer to that Target, so the waypoint has to be built before them. The Waypoint struct carries
 * these pointers from one builder to the next.
 */
#include "content/prefabs/Waypoints.h"

#include <cmath>

#include "content/prefabs/Kit.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "runner/PlayerCube.h"
#include "track/DestinationPoint.h"
#include "track/GenerateColleectable.h"
#include "track/HurdlesOnPath.h"
#include "track/RowsBehind.h"
#include "track/Target.h"
#include "track/Turn.h"

namespace content {

Waypoint buildWaypoint(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                       glm::vec3 worldAlong, float yawInParent, game::HurdlesOnPath& hurdles,
                       game::GenerateColleectable& pickups, const Runners& runners,
                       const WaypointTunables& t) {
    Waypoint wp;
    wp.object = &kit::node(w, name, &parent, at, yawInParent);
    // The box is centred half its height up, so it stands on the node's origin: a height of 3 puts
    // the centre at 1.5 and spans 0 to 3.
    kit::box(*wp.object, t.size, {0, t.size.y / 2, 0}, true);
    wp.point = &wp.object->add<game::DestinationPoint>();
    wp.point->alignPoint = wp.object;
    // A stretch running along world z holds x, one running along x holds z.
    const bool alongZ = std::abs(worldAlong.z) >= std::abs(worldAlong.x);
    // A worldAlong of (0, 0, 1) gives X_Axis. World space matters, since turning a patch by 90
    // degrees swaps the axes while its local directions stay the same.
    wp.point->alignAxis =
        alongZ ? game::DestinationPoint::AlignAxis::X_Axis : game::DestinationPoint::AlignAxis::Z_Axis;
    wp.point->navAgent = runners.husbandAgent;
    wp.point->playerCube = runners.wife;
    wp.point->hurdlesOnPath = &hurdles;
    wp.point->generateColleectable = &pickups;
    wp.target = &wp.object->add<game::Target>();
    wp.target->playerCube = runners.wife;
    wp.target->assignLeftRightWithForward = true;
    return wp;
}

Waypoint buildWifeOnlyPoint(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                            const Runners& runners) {
    Waypoint wp;
    wp.object = &kit::node(w, name, &parent, at);
    wp.target = &wp.object->add<game::Target>();
    wp.target->playerCube = runners.wife;
    // It names itself as the target ahead. With wp.point left null, this waypoint can't go to
    // buildWaypointTriggers, which reads through that pointer.
    wp.target->forwardTarget = wp.object;
    return wp;
}

game::Turn& buildTurnTrigger(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                             float yawInParent, game::Target& target, bool inner,
                             const TurnTriggerTunables& t) {
    auto& o = kit::node(w, name, &parent, at, yawInParent);
    kit::box(o, t.size, {0, t.size.y / 2, 0}, true);
    auto& turn = o.add<game::Turn>();
    turn.target = &target;
    turn.turnType = inner ? game::Turn::TurnType::INNER : game::Turn::TurnType::OUTER;
    return turn;
}

rp::SceneObject& buildWaypointTriggers(rp::World& w, rp::SceneObject& parent, const Waypoint& wp,
                                       glm::vec3 forward, const TurnTriggerTunables& t) {
    // For t.before to be a distance in metres, forward must have unit length, and wp.object must
    // share this parent. A waypoint at z 20 with forward +z gets its volume at z 18.5.
    const glm::vec3 at = wp.object->transform.localPosition() - forward * t.before;
    auto& o = kit::node(w, wp.object->name + " Triggers", &parent, at, kit::yawOf(forward));
    kit::box(o, t.size, {0, t.size.y / 2, 0}, true);
    // Inner first: both run in the one step, in the order they were added.
    for (auto type : {game::Turn::TurnType::INNER, game::Turn::TurnType::OUTER}) {
        auto& turn = o.add<game::Turn>();
        turn.target = wp.target;
        turn.turnType = type;
    }
    o.add<game::RowsBehind>().stretch = wp.point->hurdlesOnPath;
    return o;
}

}  // namespace content
