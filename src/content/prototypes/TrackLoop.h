#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class FollowRig;
class SceneObject;
}  // namespace rp

namespace game {
class Hurdles;
}

namespace content {

// Keeps a straight track under whatever the camera follows: a ring of equal tiles laid
// along +z, one behind the runner and the rest ahead, each tile carried to the front as
// the runner leaves it behind. A tile that moves lays its row of hurdles afresh (solid
// again, at most two lanes blocked so a way through is always left); the first tile
// keeps a clear run-up. A new runner (the camera follows another object) lays them all.
class TrackLoop : public rp::Behaviour {
public:
    struct Tile {
        rp::Ref<rp::SceneObject> object;
        rp::Ref<game::Hurdles> row;
    };
    rp::Ref<rp::FollowRig> camera;
    std::vector<Tile> tiles;
    float tileLength = 40.0f;

    // Late, so a runner put on the track this frame finds its track laid.
    void LateUpdate() override;
    // The tile number (0 at the start, 1 next ...) tile `i` stands at.
    int64_t slotOf(size_t i) const { return i < slots_.size() ? slots_[i] : 0; }

private:
    void Lay(const Tile& tile, int64_t slot);

    rp::Ref<rp::SceneObject> followed_;
    std::vector<int64_t> slots_;
};

}  // namespace content
