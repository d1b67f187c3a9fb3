/*
 * Builds the roadside: buildings, trees, trains and lamp posts, and the pooled path pieces that
 * carry them. A slot holds several alternative looks under one node, with the first one shown and
 * all of them listed in its Building for a later choice. A path piece divides its length into
 * equal slots on both sides, hands them to its lanes, adds what its environment calls for and ends
 * in a trigger that switches the piece off. Pieces are built switched off; placement triggers pair
 * each piece of a pool with the spot where it is to appear. Seeds shift looks and colours in a
 * fixed way, so equal arguments give equal scenery.
 */
#include "content/prefabs/Scenery.h"

#include <algorithm>
#include <cmath>

#include "content/prefabs/Kit.h"
#include "content/prefabs/Rows.h"
#include "content/themes/EnvironmentTheme.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "track/Building.h"
#include "track/DisableTrigger.h"
#include "track/GenerateNextPath.h"
#include "track/Lane.h"
#include "track/Patch.h"
#include "track/RandomTrain.h"
#include "track/RecoverJungle.h"

namespace content {

using Shape = rp::MeshRenderer::Shape;

namespace {

// These values are passed on as plain numbers to theme() and arrive as `envIndex`, so their order
// has to agree with the numbering of the themes.
enum Env { Street = 0, Railway = 1, Park = 2, Desert = 3, Airport = 4 };

// One look of a slot, standing on the slot's origin; the slot keeps it clear of the road.
void variant(rp::World& w, rp::SceneObject& v, int env, int k, int side) {
    const EnvironmentTheme& look = theme(env);
    // Here `at` is the middle of the underside, while kit::part takes the centre. That lets a roof
    // be placed at the height of its walls: the adobe is 4 m high and its roof sits at y = 4.
    auto box = [&](const char* n, glm::vec3 size, glm::vec3 at, glm::vec4 c) {
        kit::part(w, v, n, Shape::Box, size, at + glm::vec3(0, size.y / 2, 0), c);
    };
    // -1 on the left and 1 on the right, so one set of x offsets serves both sides, mirrored.
    const float out = float(side);  // away from the road
    switch (env) {
        case Park: {
            // A diagonal row of trees leading away from the road.
            const glm::vec4 trunk = look.scenery(4);
            // Look k has k + 1 trees. On the right side k = 2 puts them at x 2, 5 and 8 and z -3,
            // 0.5 and 4.
            buildRow(w, v, "Trees", {out * 2.0f, 0, -3.0f}, out * 3.0f, 3.5f, k + 1,
                     [&](rp::SceneObject& tree, int i) {
                         // Neighbouring trees differ in height: for k = 2 they are 5, 3 and 4 m
                         // tall.
                         const float h = 3.0f + float((k + i) % 3);
                         kit::part(w, tree, "Trunk", Shape::Cylinder, {0.5f, h, 0.5f}, {0, h / 2, 0}, trunk);
                         kit::part(w, tree, "Crown", Shape::Sphere, glm::vec3(3.2f + float(i % 2)),
                                   {0, h + 1.0f, 0}, look.scenery(i % 2));
                     });
            kit::part(w, v, "Bush", Shape::Sphere, {2.4f, 1.2f, 2.4f}, {out * 1.5f, 0.5f, 3.5f},
                      look.scenery(1));
            break;
        }
        case Desert:
            if (k == 0) {
                // The centre is only 0.4 m up, so a good part of the sphere is below ground and
                // the rest shows as a mound.
                kit::part(w, v, "Dune", Shape::Sphere, {12.0f, 3.0f, 9.0f}, {out * 6.0f, 0.4f, 0},
                          look.scenery(1));
            } else if (k == 1) {
                const glm::vec4 green = look.scenery(3);
                kit::part(w, v, "Cactus", Shape::Cylinder, {0.6f, 3.6f, 0.6f}, {out * 2.5f, 1.8f, 0}, green);
                kit::part(w, v, "Arm", Shape::Cylinder, {0.4f, 1.4f, 0.4f}, {out * 3.2f, 2.3f, 0}, green);
                kit::part(w, v, "Rock", Shape::Sphere, {2.0f, 1.2f, 1.6f}, {out * 5.0f, 0.3f, 3.0f},
                          look.scenery(2));
            } else {
                box("Adobe", {7.0f, 4.0f, 7.0f}, {out * 4.5f, 0, 0}, look.scenery(0));
                box("Roof", {7.4f, 0.4f, 7.4f}, {out * 4.5f, 4.0f, 0}, look.scenery(2));
            }
            break;
        case Airport:
            if (k == 0) {
                box("Hangar", {14.0f, 7.0f, 12.0f}, {out * 8.0f, 0, 0}, look.scenery(0));
                // The hangar's near wall is at 8 - 7 = 1 m; the door, 0.2 m thick around 0.95,
                // stands out 0.15 m in front of it and stays visible.
                box("Door", {0.2f, 5.5f, 9.0f}, {out * 0.95f, 0, 0}, look.scenery(1));
            } else if (k == 1) {
                kit::part(w, v, "Tower", Shape::Cylinder, {2.0f, 14.0f, 2.0f}, {out * 4.0f, 7.0f, 0},
                          look.scenery(3));
                box("Cab", {4.5f, 2.5f, 4.5f}, {out * 4.0f, 14.0f, 0}, look.scenery(2));
            } else {
                box("Fuselage", {3.0f, 3.0f, 16.0f}, {out * 7.0f, 1.0f, 0}, look.scenery(0));
                // 18 m of wing around x = 7 reaches 2 m past the slot's origin towards the road,
                // so the slot's setback has to be larger than that.
                box("Wings", {18.0f, 0.4f, 4.0f}, {out * 7.0f, 2.5f, 1.0f}, look.scenery(3));
                box("Tail", {0.4f, 3.5f, 2.5f}, {out * 7.0f, 4.0f, -7.0f}, look.scenery(4));
            }
            break;
        case Railway:
            // Heights are 5, 7 and 9 m for k 0, 1 and 2; the roof below repeats the formula, so
            // change both together.
            box("Shed", {8.0f, 5.0f + 2.0f * float(k), 9.0f}, {out * 5.0f, 0, 0}, look.scenery(2 + k % 3));
            box("Roof", {8.6f, 0.5f, 9.6f}, {out * 5.0f, 5.0f + 2.0f * float(k), 0}, look.scenery(1));
            break;
        case Street:
        default: {
            // 6, 11 and 16 m for k 0, 1 and 2. An index that has no case of its own is built as a
            // street as well.
            const float h = 6.0f + 5.0f * float(k);
            // The 2 makes up for the -1 of the left side: k = 0 picks colour 1 on the left and 3
            // on the right.
            box("House", {8.0f, h, 9.0f}, {out * 5.0f, 0, 0}, look.scenery(k + side + 2));
            box("Roof", {8.4f, 0.6f, 9.4f}, {out * 5.0f, h, 0}, look.scenery(k + 3));
            // A single box slightly wider than the house shows as a band 5 cm proud of the walls
            // on both long sides.
            box("Windows", {8.1f, 1.0f, 7.0f}, {out * 5.0f, h * 0.55f, 0}, look.scenery(3));
            break;
        }
    }
}

void trainVariant(rp::World& w, rp::SceneObject& v, int carriages, int seed, const TrainTrackTunables& t) {
    const EnvironmentTheme& look = theme(Railway);
    // The first carriage stands at the slot's origin and the others follow along z, each with the
    // next scenery colour.
    for (int c = 0; c < carriages; ++c) {
        const float z = t.carriageLength * float(c);
        kit::part(w, v, "Carriage", Shape::Box, t.carriage, {0, t.carriage.y / 2, z}, look.scenery(seed + c));
        // 4 cm wider than the carriage, so the windows stand 2 cm out on each side instead of
        // lying in the same plane as the wall.
        kit::part(w, v, "Windows", Shape::Box, {t.carriage.x + 0.04f, 0.7f, t.carriage.z * 0.85f},
                  {0, t.carriage.y * 0.62f, z}, look.scenery(4));
    }
}

}  // namespace

bool hasLampPosts(int envIndex) {
    return envIndex == Street;
}

void buildLampPosts(rp::World& w, rp::SceneObject& parent, const std::string& name, float from, float to,
                    const SceneryTunables& t) {
    const LampPostTunables& l = t.lamps;
    // Also keeps a zero spacing out of the division below.
    if (l.spacing <= 0.0f || to <= from) return;
    // Posts start at `from` and none stands at `to`, where a following stretch would put its own
    // first one. 60 m at 12 m gives 5 posts, at 0 to 48. The small subtraction keeps a quotient
    // that rounding has pushed just above 5 from becoming 6.
    const int count = static_cast<int>(std::ceil((to - from) / l.spacing - 1e-3f));
    const glm::vec4 pole{0.25f, 0.26f, 0.28f, 1.0f}, glow{1.0f, 0.9f, 0.6f, 1.0f};
    for (int side : {-1, 1}) {
        const float in = -float(side);  // towards the road
        buildRow(
            w, parent, name + (side < 0 ? " Left" : " Right"),
            {float(side) * (t.roadHalfWidth + l.inset), 0, from}, 0.0f, l.spacing, count,
            [&](rp::SceneObject& lamp, int) {
                kit::part(w, lamp, "Pole", Shape::Cylinder, {0.16f, l.height, 0.16f}, {0, l.height / 2, 0},
                          pole);
                // The arm is 1 m long and centred 0.45 m in, so it starts just behind the pole and
                // ends 0.95 m towards the road, over the lamp.
                kit::part(w, lamp, "Arm", Shape::Box, {1.0f, 0.1f, 0.1f}, {in * 0.45f, l.height, 0}, pole);
                kit::part(w, lamp, "Lamp", Shape::Box, {0.45f, 0.14f, 0.3f}, {in * 0.9f, l.height - 0.1f, 0},
                          glow)
                    .emissive = true;
            });
    }
}

game::Building& buildBuildingSlot(rp::World& w, rp::SceneObject& parent, const std::string& name, float along,
                                  int side, int envIndex, int seed, bool atTurn, const SceneryTunables& t) {
    auto& slot = kit::node(w, name, &parent, {float(side) * (t.roadHalfWidth + t.setback), 0, along});
    auto& building = slot.add<game::Building>();
    building.atTurn = atTurn;
    for (int k = 0; k < t.variants; ++k) {
        auto& v = kit::node(w, name + " Look " + std::to_string(k), &slot);
        // The seed turns the order of the looks, so slots with different seeds can start with a
        // different one: with 3 variants, seed 4 gives looks 1, 2, 0.
        variant(w, v, envIndex, (k + seed) % t.variants, side);
        v.setActive(k == 0);
        building.buildings.push_back(&v);
    }
    return building;
}

game::Building& buildTrainSlot(rp::World& w, rp::SceneObject& parent, const std::string& name, float along,
                               int side, int seed, const TrainTrackTunables& t) {
    auto& slot = kit::node(w, name, &parent, {float(side) * t.offset, 0, along});
    auto& building = slot.add<game::Building>();
    // The alternatives are trains of one, two and three carriages, with the shortest shown at
    // first.
    for (int carriages = 1; carriages <= 3; ++carriages) {
        auto& v = kit::node(w, name + " Train " + std::to_string(carriages), &slot);
        trainVariant(w, v, carriages, seed + carriages, t);
        v.setActive(carriages == 1);
        building.buildings.push_back(&v);
    }
    return building;
}

game::RandomTrain& buildTrainGroup(rp::World& w, rp::SceneObject& parent, const std::string& name,
                                   float along, int side, int wagons, const TrainTrackTunables& t) {
    // Parked wagons stand 4 m further out than the sidings, clear of the trains there.
    auto& group = kit::node(w, name, &parent, {float(side) * (t.offset + 4.0f), 0, along});
    auto& trains = group.add<game::RandomTrain>();
    // Each wagon is a node of its own in the list, so RandomTrain can address them one by one;
    // none is switched off here.
    for (int i = 0; i < wagons; ++i) {
        auto& wagon =
            kit::node(w, name + " Wagon " + std::to_string(i), &group, {0, 0, t.carriageLength * float(i)});
        trainVariant(w, wagon, 1, i * 2 + 1, t);
        trains.trains.push_back(&wagon);
    }
    return trains;
}

rp::SceneObject& buildPathPatch(rp::World& w, rp::SceneObject& parent, const std::string& name, int envIndex,
                                int seed, const PathPatchTunables& t) {
    auto& root = kit::node(w, name, &parent);
    auto& patch = root.add<game::Patch>();
    patch.patchType = game::Patch::PatchType::STRAIGHT;
    patch.trainPatch = envIndex == Railway;
    const float half = t.scenery.roadHalfWidth;
    patch.left = &kit::node(w, "Left Marker", &root, {-half, 0, t.length / 2});
    patch.center = &kit::node(w, "Center Marker", &root, {0, 0, t.length / 2});
    patch.right = &kit::node(w, "Right Marker", &root, {half, 0, t.length / 2});

    const float spacing = t.length / float(t.slotsPerSide);
    std::vector<rp::SceneObject*> jungle;
    for (int side : {-1, 1}) {
        auto& row = kit::node(w, std::string(side < 0 ? "Left" : "Right") + " Side", &root);
        auto& lane = row.add<game::Lane>();
        for (int i = 0; i < t.slotsPerSide; ++i) {
            // The middle of the slot's share of the length: 60 m with 5 slots gives a spacing of
            // 12 and centres at 6, 18, 30, 42 and 54.
            const float along = spacing * (float(i) + 0.5f);
            const std::string n = row.name + " Slot " + std::to_string(i);
            // For the sheds, the siding offset is added to the road's half width, which moves them
            // outwards. They get a single variant, so the seed has no effect on their look and
            // each is the 5 m shed.
            if (patch.trainPatch) {
                // Station sheds stand beyond the sidings; the sidings hold the trains.
                auto& slot =
                    buildBuildingSlot(w, row, n, along, side, envIndex, seed + i, false,
                                      {half + t.trains.offset, t.scenery.setback, 1, t.scenery.lamps});
                lane.buildings.push_back(&slot);
                // Every second slot also gets a siding, starting where the slot's share begins:
                // with a spacing of 12 that is at 0, 24 and 48. These go on the patch's own list,
                // apart from the lane's buildings.
                if (i % 2 == 0)
                    patch.buildings.push_back(&buildTrainSlot(w, row, n + " Siding", along - spacing * 0.5f,
                                                              side, seed + i, t.trains));
            } else {
                auto& slot =
                    buildBuildingSlot(w, row, n, along, side, envIndex, seed + i + side, false, t.scenery);
                lane.buildings.push_back(&slot);
                if (envIndex == Park) jungle.push_back(&slot.object());
            }
        }
        patch.lanes.push_back(&lane);
    }
    // An odd seed parks them on the right, an even one on the left.
    if (patch.trainPatch) buildTrainGroup(w, root, "Parked Wagons", 2.0f, seed % 2 ? 1 : -1, 3, t.trains);
    if (hasLampPosts(envIndex)) {
        SceneryTunables street = t.scenery;
        street.lamps.spacing = spacing;  // one pair between each two slots
        buildLampPosts(w, root, "Lamps", 0.0f, t.length, street);
    }
    // A park piece comes back from the pool with all its trees standing.
    if (!jungle.empty())
        root.add<game::RecoverJungle>().patchesNotDisable.assign(jungle.begin(), jungle.end());

    // The trigger stands across the far end of the piece and belongs to it, so it moves with the
    // piece and goes off together with it.
    auto& gate = kit::node(w, "Disable Trigger", &root, {0, 0, t.length});
    kit::box(gate, t.disableTrigger, {0, t.disableTrigger.y / 2, 0}, true);
    gate.add<game::DisableTrigger>().patchToDisable = &root;
    // A piece waits in its pool switched off until it is placed.
    root.setActive(false);
    return root;
}

game::GenerateNextPath& buildPlacementTrigger(rp::World& w, rp::SceneObject& parent, const std::string& name,
                                              glm::vec3 at, const std::vector<rp::SceneObject*>& pool,
                                              rp::SceneObject& place, const PlacementTriggerTunables& t) {
    auto& o = kit::node(w, name, &parent, at);
    kit::box(o, t.size, {0, t.size.y / 2, 0}, true);
    auto& placer = o.add<game::GenerateNextPath>();
    // The two lists are read as pairs, so the one place is repeated for each piece. An empty pool
    // leaves both lists empty.
    for (auto* piece : pool) {
        placer.nextPath.push_back(piece);
        placer.pathPos.push_back(&place);
    }
    return placer;
}

}  // namespace content
