#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class HurdlesOnPath;

// On the wife's trigger at a waypoint. Once she has run through it, the stretch that leads
// to the waypoint lies behind both runners (she always runs behind him), and nobody meets
// its rows again before he heads down it once more, which lays them anew: so they are put
// away now, and a level keeps live only the rows still ahead of her.
class RowsBehind : public rp::Behaviour {
public:
    rp::Ref<HurdlesOnPath> stretch;

    // Her leaving the volume, not entering it: by then every row of the stretch, a
    // train's carriage included, is behind her body.
    void OnTriggerExit(rp::Collider& other) override;
};

}  // namespace game
