/*
 * Passes each call on to every lane; EnableHurdle hides first because a lane whose draw fails
 * leaves its candidates as they were.
 */
#include "track/Hurdles.h"

#include "track/HurdleLane.h"

namespace game {

void Hurdles::EnableHurdle() {
    DisableHurdle();
    for (auto& lane : hurdleLanes) lane->RiseHurdle();
}

void Hurdles::DisableHurdle() {
    for (auto& lane : hurdleLanes) lane->HideHurdle();
}

void Hurdles::PutAway() {
    for (auto& lane : hurdleLanes) lane->PutAway();
}

}  // namespace game
