#pragma once
#include <optional>

#include "track/Hurdle.h"

namespace rp {
class World;
}

namespace bottest {

struct ArenaOptions {
    // The game's own pace: she is a touch faster, and a hit costs her dearly.
    float wifeSpeed = 10.7f;
    float husbandSpeed = 10.5f;
    float speedReduction = 6.0f;
    float catchDistance = 2.0f;
    int hitsToFall = 4;
    // Metres the husband starts ahead of her.
    float husbandLead = 20.0f;
    // One more hurdle, always up, across the first stretch `ahead` metres past its first
    // waypoint, in the centre lane or (`allLanes`) across the whole way. Sized as the
    // game's own hurdles of its kind.
    struct Hurdle {
        game::Hurdle::HurdleType type = game::Hurdle::HurdleType::SOLID;
        float ahead = 6.0f;
        bool allLanes = false;
    };
    std::optional<Hurdle> hurdle;
};

// A whole level to play on while the game's own level is not there: the test level's
// controller and screens, the endless test track, and both runners as the level builds
// and wires them, at the arena's pace, plus the revival screen with its button. A
// RunOptions::loadLevel.
void buildArena(rp::World& world, const ArenaOptions& options = {});

}  // namespace bottest
