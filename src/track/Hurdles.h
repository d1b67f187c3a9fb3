#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class HurdleLane;

// One row of hurdles across the track.
class Hurdles : public rp::Behaviour {
public:
    // Left, right, centre: the occupancy test of a hurdle reads them in this order.
    std::vector<rp::Ref<HurdleLane>> hurdleLanes;
    int hurdle_number = 0;

    // Hides the whole row, then lets each lane raise a hurdle by its own chance.
    void EnableHurdle();
    void DisableHurdle();
    // Hides the row with the coin waves its hurdles showed, once both runners are past.
    void PutAway();
};

}  // namespace game
