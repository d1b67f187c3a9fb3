/*
 * Refreshes a patch's scenery on activation, then moves three shared objects onto its markers. A
 * train patch reshapes its own buildings, any other patch goes through its lanes.
 */
#include "track/Patch.h"

#include "platform/core/World.h"
#include "track/Building.h"
#include "track/Lane.h"

namespace game {

namespace {

void follow(rp::World& world, rp::Ref<rp::SceneObject>& shared, const char* name,
            const rp::Ref<rp::SceneObject>& marker) {
    // One left by an earlier world is gone for this one as well.
    if (shared.empty() || &shared->world() != &world) shared = &world.create(name);
    // The shared object exists by now even without a marker; it just stays where the last patch
    // with one put it.
    if (marker.empty()) return;
    const rp::Transform& m = marker->transform;
    shared->transform.setPositionAndRotation(m.position(), m.rotation());
}

}  // namespace

void Patch::ReshapeThePatch() {
    readyToFalse = false;
    if (trainPatch)
        for (auto& b : buildings) b->ReshapeTrains();
    else
        for (auto& lane : lanes) lane->ReshapeTheLane();
    follow(world(), l, "Left", left);
    follow(world(), c, "Center", center);
    follow(world(), r, "Right", right);
}

}  // namespace game
