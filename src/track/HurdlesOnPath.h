#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class Hurdles;

// The rows of hurdles of one stretch, laid anew each time the husband heads down it and
// put away once the wife has run it.
class HurdlesOnPath : public rp::Behaviour {
public:
    std::vector<rp::Ref<Hurdles>> hurdles;

    void HurdlesOn();
    void HurdlesOff();
};

}  // namespace game
