/*
 * Draws 0 or 1 separately for each train, so all or none may show.
 */
#include "track/RandomTrain.h"

#include "platform/core/World.h"

namespace game {

void RandomTrain::OnActivate() {
    for (auto& train : trains) {
        r = world().random().range(0, 2);
        train->setActive(r == 1);
    }
}

}  // namespace game
