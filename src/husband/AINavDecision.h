#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class Hurdle;
class NavAIController;

// A volume in front of a hurdle, in the hurdle's lane. When the husband's model runs
// into it, it picks his dodge from the hurdle's type, lane and the occupancy of the
// other lanes of its row, often at random.
class AINavDecision : public rp::Behaviour {
public:
    rp::Ref<Hurdle> hurdle;

private:
    // The last draw.
    int r = 0;

public:
    // Taken from the first "AI" collider that enters when left empty.
    rp::Ref<NavAIController> navAIController;

    void OnTriggerEnter(rp::Collider& other) override;
};

}  // namespace game
