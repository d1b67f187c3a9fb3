/*
 * Gives a stretch its random prop and hides its props and coins on deactivation. SetPatch also
 * refills the index pool that GenerateCoins draws from.
 */
#include "track/GenerateColleectable.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

void GenerateColleectable::SetPatch() {
    numList.clear();
    for (int i = 0; i < static_cast<int>(coins.size()); ++i) numList.push_back(i);
    GenerateProps();
}

void GenerateColleectable::GenerateProps() {
    p = world().random().range(0, 10);
    // The roll is 0 to 9, so a `propPer` of 3 passes on 0, 1 and 2, and 0 never passes.
    if (p >= propPer || props.empty()) return;
    // Props already showing stay: each pass can only add one.
    rp::at(props, world().random().range(0, static_cast<int>(props.size())))->setActive(true);
}

void GenerateColleectable::GenerateCoins() {
    for (int n = 0; n < coinIntensity && !numList.empty(); ++n) {
        r = world().random().range(0, static_cast<int>(numList.size()));
        rp::at(coins, rp::at(numList, r))->setActive(true);
        // Erasing the drawn entry keeps coins distinct: from {0, 1, 2}, r = 1 leaves {0, 2}.
        numList.erase(numList.begin() + r);
    }
}

void GenerateColleectable::OnDeactivate() {
    for (auto& c : coins) c->setActive(false);
    for (auto& prop : props) prop->setActive(false);
}

}  // namespace game
