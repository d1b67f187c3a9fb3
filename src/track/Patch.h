#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class Building;
class Lane;

// A piece of track scenery from a pool: reshaped (fresh building variants, or trains)
// each time it is placed, put back into the pool when the wife has left it behind.
class Patch : public rp::Behaviour {
public:
    enum class PatchType { STRAIGHT = 0, LEFT_TURN = 1, RIGHT_TURN = 2, TWO_WAY = 3, FOUR_WAY = 4 };

    // The patch's markers; any may be empty.
    rp::Ref<rp::SceneObject> left;
    rp::Ref<rp::SceneObject> right;
    rp::Ref<rp::SceneObject> center;
    PatchType patchType = PatchType::STRAIGHT;
    // A railway patch: its slots hold trains.
    bool trainPatch = false;
    bool turnPatch = false;
    std::vector<rp::Ref<Lane>> lanes;
    std::vector<rp::Ref<Building>> buildings;
    // Shared by every patch, named "Left", "Center" and "Right": made on first need (and
    // again once a scene change has removed them) and moved by every reshape onto the
    // markers of the patch reshaped last.
    static inline rp::Ref<rp::SceneObject> l, c, r;
    // The wife is passing the patch's disable trigger: put it away unless it is placed
    // anew first.
    bool readyToFalse = false;

    void OnActivate() override { ReshapeThePatch(); }
    void OnDeactivate() override { readyToFalse = false; }

    void ReshapeThePatch();
};

}  // namespace game
