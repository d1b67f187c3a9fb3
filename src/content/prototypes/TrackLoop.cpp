/*
 * Lays a fixed set of tiles around the followed runner by working out each tile's slot every frame
 * and moving just those whose slot changed, or all of them for a new runner. The camera's follow
 * object must be set before the first late update.
 */
#include "content/prototypes/TrackLoop.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/media/FollowRig.h"
#include "platform/physics/Collider.h"
#include "track/Hurdle.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"

namespace content {

void TrackLoop::LateUpdate() {
    rp::SceneObject& runner = *camera->follow;
    const bool fresh = followed_.get() != &runner;
    followed_ = runner;
    const int64_t n = static_cast<int64_t>(tiles.size());
    if (n == 0) return;
    // INT64_MIN matches no real slot, so a tile added later is laid too.
    slots_.resize(tiles.size(), INT64_MIN);
    // With 40 m tiles, a runner at z 130 is in slot 3, so behind is 2 and six tiles cover slots 2
    // to 7. Tile 0 gives -2 % 6 = -2, plus 6 is 4, hence slot 6.
    const int64_t behind = static_cast<int64_t>(std::floor(runner.transform.position().z / tileLength)) - 1;
    for (int64_t i = 0; i < n; ++i) {
        // The slot in [behind, behind + n) that is tile i's in the ring.
        const int64_t slot = behind + ((i - behind) % n + n) % n;
        if (!fresh && slot == slots_[size_t(i)]) continue;
        slots_[size_t(i)] = slot;
        Lay(rp::at(tiles, i), slot);
    }
}

void TrackLoop::Lay(const Tile& tile, int64_t slot) {
    tile.object->transform.setPosition({0.0f, 0.0f, static_cast<float>(slot) * tileLength});
    game::Hurdles& row = *tile.row;
    // A runner that passed through a hurdle left it a trigger.
    for (const auto& lane : row.hurdleLanes)
        for (const auto& hurdle : lane->hurdles)
            if (auto* collider = hurdle->object().get<rp::Collider>()) collider->isTrigger = false;
    if (slot <= 0) {
        row.DisableHurdle();
        return;
    }
    row.EnableHurdle();
    // Raised hurdles stand for blocked lanes, which holds while a lane raises at most one: three
    // raised in three lanes means a randomly picked lane is cleared.
    int raised = 0;
    for (const auto& lane : row.hurdleLanes)
        for (const auto& hurdle : lane->hurdles)
            if (hurdle->object().activeSelf()) ++raised;
    if (raised == static_cast<int>(row.hurdleLanes.size()))
        rp::at(row.hurdleLanes, world().random().range(0, raised))->HideHurdle();
}

}  // namespace content
