/*
 * Draws whether the lane raises a hurdle and which candidate it is, and hides the candidates again
 * on request.
 */
#include "track/HurdleLane.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "track/Hurdle.h"

namespace game {

void HurdleLane::RiseHurdle() {
    i = world().random().range(0, 100);
    // With an intensity of 30, draws 0 to 29 raise a hurdle and 30 to 99 leave candidates and flag
    // untouched.
    if (i >= hurdleIntensity || hurdles.empty()) return;
    r = world().random().range(0, static_cast<int>(hurdles.size()));
    rp::at(hurdles, r)->object().setActive(true);
    hurdle = true;
    for (int k = 0; k < static_cast<int>(hurdles.size()); ++k)
        if (k != r) rp::at(hurdles, k)->object().setActive(false);
}

void HurdleLane::HideHurdle() {
    for (auto& h : hurdles) h->object().setActive(false);
}

void HurdleLane::PutAway() {
    HideHurdle();
    for (auto& h : hurdles)
        for (auto& wave : h->coinsWaves) wave->setActive(false);
}

}  // namespace game
