/*
 * Builds hurdles as scene nodes with their origin on the ground: a collision box, coloured meshes,
 * the Hurdle component with its links to row and lane, and, where the husband runs, a child volume
 * for his decision. An ordinary hurdle is centred on its origin while a train starts at it, so the
 * two pass different fronts to buildDecisionVolume. Both are handed back switched off.
 */
#include "content/prefabs/Hurdles.h"

#include "content/prefabs/Kit.h"
#include "content/themes/EnvironmentTheme.h"
#include "husband/AINavDecision.h"
#include "husband/NavAIController.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"

namespace content {

using Type = game::Hurdle::HurdleType;
using rp::MeshRenderer;

namespace {

// The collider, the meshes and the decision volume's distance take an ordinary hurdle's size from
// here, so a changed tunable moves them together.
glm::vec3 sizeOf(Type type, const HurdleTunables& t) {
    switch (type) {
        case Type::JUMP:
            return t.jumpSize;
        case Type::JUMP_DRAG:
            return t.jumpDragSize;
        case Type::DRAG:
            return t.dragSize;
        case Type::SOLID:
        default:
            return t.solidSize;
    }
}

void look(rp::World& w, rp::SceneObject& h, Type type, glm::vec3 s, const HurdleTunables& t,
          const EnvironmentTheme& theme) {
    const glm::vec4 body = theme.hurdleColor;
    const glm::vec4 band = theme.hurdleStripeColor;
    switch (type) {
        case Type::JUMP:
            kit::mesh(h, MeshRenderer::Shape::Box, s, {0, s.y / 2, 0}, body);
            // 2 cm larger than the block, so the stripe stands 1 cm proud on each side and its
            // faces do not flicker against the block's.
            kit::part(w, h, "Stripe", MeshRenderer::Shape::Box, {s.x + 0.02f, 0.18f, s.z + 0.02f},
                      {0, s.y * 0.6f, 0}, band);
            break;
        case Type::JUMP_DRAG:
            // The bar hangs from the top: with s.y = 1.1 it spans 0.8 to 1.1 m, and the legs fill
            // the 0.8 m below it.
            kit::mesh(h, MeshRenderer::Shape::Box, {s.x, 0.3f, s.z}, {0, s.y - 0.15f, 0}, band);
            for (float x : {-s.x / 2 + 0.1f, s.x / 2 - 0.1f})
                kit::part(w, h, "Leg", MeshRenderer::Shape::Box, {0.15f, s.y - 0.3f, 0.15f},
                          {x, (s.y - 0.3f) / 2, 0}, body);
            break;
        case Type::DRAG: {
            // Height of the board alone: 3.2 - 1.4 = 1.8 m, which puts its centre at 1.4 + 0.9 =
            // 2.3 m.
            const float board = s.y - t.dragBoardBottom;
            kit::mesh(h, MeshRenderer::Shape::Box, {s.x + 0.2f, board, s.z},
                      {0, t.dragBoardBottom + board / 2, 0}, body);
            kit::part(w, h, "Stripe", MeshRenderer::Shape::Box, {s.x + 0.22f, 0.2f, s.z + 0.02f},
                      {0, t.dragBoardBottom + 0.15f, 0}, band);
            for (float x : {-s.x / 2 - 0.1f, s.x / 2 + 0.1f})
                kit::part(w, h, "Post", MeshRenderer::Shape::Cylinder, {0.15f, s.y, 0.15f}, {x, s.y / 2, 0},
                          band);
            break;
        }
        case Type::SOLID:
        default:
            kit::mesh(h, MeshRenderer::Shape::Box, s, {0, s.y / 2, 0}, theme.scenery(1));
            kit::part(w, h, "Stripe", MeshRenderer::Shape::Box, {s.x + 0.02f, 0.3f, s.z + 0.02f},
                      {0, s.y * 0.35f, 0}, band);
            break;
    }
}

game::Hurdle& hurdleOn(rp::SceneObject& h, Type type, game::Hurdles& row, game::HurdleLane& lane) {
    h.tag = "Hurdle";
    auto& hurdle = h.add<game::Hurdle>();
    hurdle.hurdles = &row;
    hurdle.hurdleLane = &lane;
    hurdle.hurdleType = type;
    // Copies the lane's value as it is now, so lane.lane must be set beforehand. The cast goes by
    // number, so both enums must give the lanes the same values.
    hurdle._lan = static_cast<game::Hurdle::Hurdle_Lan>(lane.lane);
    return hurdle;
}

}  // namespace

rp::SceneObject& buildDecisionVolume(rp::World& w, rp::SceneObject& hurdleObject, game::Hurdle& hurdle,
                                     game::NavAIController& husband, float front,
                                     const DecisionVolumeTunables& d) {
    // Runners come along +z, so "in front" is negative z: a SOLID block 1.4 m deep has its front
    // at -0.7, and the volume's centre goes to -0.7 - 5 = -5.7.
    auto& volume = kit::node(w, "Decision", &hurdleObject, {0, 0, -front - d.ahead});
    kit::box(volume, d.size, {0, d.size.y / 2, 0}, true);
    auto& decide = volume.add<game::AINavDecision>();
    decide.hurdle = &hurdle;
    decide.navAIController = &husband;
    return volume;
}

rp::SceneObject& buildHurdleBody(rp::World& w, rp::SceneObject& laneObject, const std::string& name,
                                 Type type, game::Hurdles& row, game::HurdleLane& lane,
                                 const EnvironmentTheme& theme, const HurdleTunables& t) {
    auto& h = kit::node(w, name, &laneObject);
    const glm::vec3 s = sizeOf(type, t);
    // Full height from the ground for each type, DRAG included: the gap under the board is in the
    // meshes, not in this box.
    kit::box(h, s, {0, s.y / 2, 0}, false);
    look(w, h, type, s, t, theme);
    hurdleOn(h, type, row, lane);
    h.setActive(false);
    return h;
}

rp::SceneObject& buildHurdle(rp::World& w, rp::SceneObject& laneObject, const std::string& name, Type type,
                             game::Hurdles& row, game::HurdleLane& lane, const EnvironmentTheme& theme,
                             game::NavAIController& husband, const HurdleTunables& t,
                             const DecisionVolumeTunables& d) {
    rp::SceneObject& h = buildHurdleBody(w, laneObject, name, type, row, lane, theme, t);
    // The body is centred on its origin, so its front lies half its depth before it.
    buildDecisionVolume(w, h, *h.get<game::Hurdle>(), husband, sizeOf(type, t).z / 2, d);
    return h;
}

rp::SceneObject& buildTrainHurdle(rp::World& w, rp::SceneObject& laneObject, const std::string& name,
                                  game::Hurdle::Hurdle_Lan lan, game::Hurdles& row, game::HurdleLane& lane,
                                  const EnvironmentTheme& theme, game::NavAIController& husband,
                                  const TrainTunables& t, const DecisionVolumeTunables& d) {
    // The carriage stands behind its origin, so its front is where the row is.
    auto& h = kit::node(w, name, &laneObject);
    const glm::vec3 s = t.size;
    const glm::vec3 middle{0, s.y / 2, s.z / 2};
    kit::box(h, s, middle, false);
    kit::mesh(h, MeshRenderer::Shape::Box, s, middle, theme.scenery(0));
    kit::part(w, h, "Windows", MeshRenderer::Shape::Box, {s.x + 0.04f, 0.7f, s.z * 0.9f},
              {0, s.y * 0.62f, s.z / 2}, theme.scenery(4));
    // Reaches from z = -0.1 to 0, so it stands proud of the carriage's face and outside the
    // collision box.
    kit::part(w, h, "Front", MeshRenderer::Shape::Box, {s.x * 0.8f, s.y * 0.5f, 0.1f},
              {0, s.y * 0.55f, -0.05f}, theme.hurdleColor);
    game::Hurdle& hurdle = hurdleOn(h, Type::SOLID, row, lane);
    hurdle.train = true;
    // Replaces the lane that hurdleOn copied, so the caller's `lan` wins if the two differ.
    hurdle._lan = lan;
    hurdle.hurdlesOccupied = game::Hurdle::HurdlesOccupied::FREE;
    // The front is 0 because the carriage begins at its origin; the volume's centre lands 5 m
    // before it.
    buildDecisionVolume(w, h, hurdle, husband, 0.0f, d);
    h.setActive(false);
    return h;
}

}  // namespace content
