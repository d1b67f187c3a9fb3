/*
 * Places a junction as a deep waypoint between two turn triggers, and the solid building that ends
 * a side road. The waypoint comes first because both triggers need its target.
 */
#include "content/prefabs/Junction.h"

#include "content/prefabs/Kit.h"
#include "content/themes/EnvironmentTheme.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "track/HurdlesOnPath.h"
#include "track/RowsBehind.h"
#include "track/Turn.h"

namespace content {

Waypoint buildJunction(rp::World& w, rp::SceneObject& parent, glm::vec3 at, glm::vec3 worldAlong,
                       game::HurdlesOnPath& hurdles, game::GenerateColleectable& pickups,
                       const Runners& runners, const JunctionTunables& t) {
    WaypointTunables deep;
    deep.size = t.volume;
    Waypoint fork =
        buildWaypoint(w, parent, "Junction", at, worldAlong, 0.0f, hurdles, pickups, runners, deep);
    const glm::vec3 ahead{0, 0, 1};
    // Starts from the outer trigger's settings, so apart from its size the inner one follows
    // changes made to them.
    TurnTriggerTunables inner = t.outer;
    inner.size = t.innerTrigger;
    // She passes the inner trigger whichever way she goes on, so it puts the approach away.
    game::Turn& opens = buildTurnTrigger(w, parent, "Junction Inner", at - ahead * t.windowBefore, 0.0f,
                                         *fork.target, true, inner);
    opens.object().add<game::RowsBehind>().stretch = &hurdles;
    // With the inner trigger this makes a window of 10 m, from 4 before the junction to 6 past it.
    buildTurnTrigger(w, parent, "Junction Outer", at + ahead * t.windowAfter, 0.0f, *fork.target, false,
                     t.outer);
    return fork;
}

rp::SceneObject& buildDeadEndBuilding(rp::World& w, rp::SceneObject& parent, const std::string& name,
                                      glm::vec3 junction, glm::vec3 dir, const EnvironmentTheme& look,
                                      const DeadEndTunables& t) {
    using Shape = rp::MeshRenderer::Shape;
    const glm::vec3 s = t.building;
    // `dir` must have unit length for the distances to hold: the centre goes 9 + 10 / 2 = 14 m
    // out, which puts the near face at 9.
    auto& block = kit::node(w, name, &parent, junction + dir * (t.faceAt + s.z / 2), kit::yawOf(dir));
    block.tag = "Building";
    kit::box(block, s, {0, s.y / 2, 0}, false);
    kit::mesh(block, Shape::Box, s, {0, s.y / 2, 0}, look.scenery(0));
    kit::part(w, block, "Sign", Shape::Box, {s.x * 0.6f, 1.2f, 0.2f}, {0, 3.0f, -s.z / 2 - 0.1f},
              look.hurdleColor);
    return block;
}

}  // namespace content
