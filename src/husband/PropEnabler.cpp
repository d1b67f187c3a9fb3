/*
 * Draws on activation whether a spot offers a prop and which unlocked one; deactivation hides the
 * props and the effect again.
 */
#include "husband/PropEnabler.h"

#include "data/DataContainer.h"
#include "level/GameController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

void PropEnabler::OnActivate() {
    unlockProps.clear();
    s = world().random().range(0, 10);
    // The draw gives 0 to 9, so 0 to 4 go on to an offer.
    if (s > 4) return;
    const auto& table = gameController->dataContainer->gameData.unlockProps;
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        if (table[static_cast<size_t>(i)].unlock) unlockProps.push_back(i);
    r = world().random().range(0, static_cast<int>(unlockProps.size()));
    // With props 0, 2 and 5 unlocked, r = 1 offers prop 2.
    int prop = unlockProps.empty() ? 0 : unlockProps[static_cast<size_t>(r)];
    rp::at(props, prop)->setActive(true);
    particleEffect->setActive(true);
}

void PropEnabler::OnDeactivate() {
    for (auto& p : props) p->setActive(false);
    particleEffect->setActive(false);
}

void PropEnabler::ActiveFreeTryProp(int i) {
    // Activation may already have shown another prop, so all are hidden first.
    for (auto& p : props) p->setActive(false);
    rp::at(props, i)->setActive(true);
    particleEffect->setActive(true);
}

}  // namespace game
