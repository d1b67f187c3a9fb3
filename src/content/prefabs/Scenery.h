#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rp {
class SceneObject;
class World;
}  // namespace rp

namespace game {
class Building;
class GenerateNextPath;
class RandomTrain;
}  // namespace game

namespace content {

// Street lamps on the pavement, their arms over the road.
struct LampPostTunables {
    float inset = 0.7f;  // from the road's edge
    float spacing = 40.0f / 3.0f;
    float height = 4.4f;
};

// Where the side scenery stands: the road is `roadHalfWidth` either side of its centre
// line and buildings keep `setback` from it.
struct SceneryTunables {
    float roadHalfWidth = 4.5f;
    float setback = 2.0f;
    int variants = 3;  // per building slot
    LampPostTunables lamps;
};

// The lamp posts of a street: a row along each edge of a way running along the parent's
// +z, a pair every `lamps.spacing` from `from` up to (not including) `to`, each row laid
// out by the arranger.
void buildLampPosts(rp::World& w, rp::SceneObject& parent, const std::string& name, float from, float to,
                    const SceneryTunables& t = {});
// Whether the scenery of an environment has lamp posts (the street's).
bool hasLampPosts(int envIndex);

// One building slot (a Building) on side -1 (left) or +1 (right) of a way running along
// the parent's +z: `variants` looks of the slot's environment, one shown at a time.
// Slots at turns reshape on every activation.
game::Building& buildBuildingSlot(rp::World& w, rp::SceneObject& parent, const std::string& name, float along,
                                  int side, int envIndex, int seed, bool atTurn,
                                  const SceneryTunables& t = {});

struct TrainTrackTunables {
    float offset = 9.0f;  // of the siding from the centre line
    float carriageLength = 12.0f;
    glm::vec3 carriage{2.8f, 3.6f, 11.5f};
};

// A train slot on a siding: its variants are trains of one, two or three carriages.
game::Building& buildTrainSlot(rp::World& w, rp::SceneObject& parent, const std::string& name, float along,
                               int side, int seed, const TrainTrackTunables& t = {});

// A group of parked wagons on a siding, each shown on a chance of one half.
game::RandomTrain& buildTrainGroup(rp::World& w, rp::SceneObject& parent, const std::string& name,
                                   float along, int side, int wagons, const TrainTrackTunables& t = {});

struct PathPatchTunables {
    float length = 40.0f;
    int slotsPerSide = 3;
    // The wife's slide-detector volume leaving this puts the patch back into its pool.
    glm::vec3 disableTrigger{9.0f, 6.0f, 2.0f};
    SceneryTunables scenery;
    TrainTrackTunables trains;
};

// A piece of side scenery from a pool (a Patch), switched off: building slots on both
// sides of a straight 40 m of road, or trains on a railway piece, with the disable
// trigger at its far end.
rp::SceneObject& buildPathPatch(rp::World& w, rp::SceneObject& parent, const std::string& name, int envIndex,
                                int seed, const PathPatchTunables& t = {});

struct PlacementTriggerTunables {
    glm::vec3 size{3.0f, 3.0f, 1.0f};  // the husband's root passes through it
};

// A placement trigger: the husband passing it brings an inactive piece of `pool` to
// `place` (one place for every entry).
game::GenerateNextPath& buildPlacementTrigger(rp::World& w, rp::SceneObject& parent, const std::string& name,
                                              glm::vec3 at, const std::vector<rp::SceneObject*>& pool,
                                              rp::SceneObject& place, const PlacementTriggerTunables& t = {});

}  // namespace content
