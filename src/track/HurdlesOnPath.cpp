/*
 * Lays or puts away a stretch by passing the call to each row.
 */
#include "track/HurdlesOnPath.h"

#include "track/Hurdles.h"

namespace game {

void HurdlesOnPath::HurdlesOn() {
    for (auto& row : hurdles) row->EnableHurdle();
}

void HurdlesOnPath::HurdlesOff() {
    for (auto& row : hurdles) row->PutAway();
}

}  // namespace game
