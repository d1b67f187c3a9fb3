#include "track/HurdlesOnPath.h"

#include "track/Hurdles.h"

namespace game {

void HurdlesOnPath::HurdlesOn() {
    for (auto& row : hurdles) row->EnableHurdle();
}

}  // namespace game
