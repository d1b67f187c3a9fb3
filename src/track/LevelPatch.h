#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class PlayerCube;

// The root of a level patch: a piece of track with its own waypoints, moved ahead of
// the husband when a second-last waypoint of the patch before chooses it.
class LevelPatch : public rp::Behaviour {
public:
    rp::Ref<rp::SceneObject> firstDestiantion;
    std::vector<rp::Ref<rp::SceneObject>> secoondLastPoints;
    rp::Ref<PlayerCube> playerCube;
    int levelPatch = 0;

    LevelPatch();
    void ActiveSecondLastPoints();
    void SetActivePatchOfPlayer();
};

}  // namespace game
