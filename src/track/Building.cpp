#include "track/Building.h"

#include "platform/core/World.h"

namespace game {

void Building::OnActivate() {
    if (atTurn) Reshape();
}

void Building::Show(int variant) {
    for (int i = 0; i < static_cast<int>(buildings.size()); ++i)
        rp::at(buildings, i)->setActive(i == variant);
}

// A slot without variants has nothing to show and stays as it was.
void Building::Reshape() {
    if (buildings.empty()) return;
    r = world().random().range(0, static_cast<int>(buildings.size()));
    Show(r);
}

void Building::ReshapeTrains() {
    r = world().random().range(0, 10);
    if (r >= 2 || buildings.empty()) return;
    t = world().random().range(0, static_cast<int>(buildings.size()));
    Show(t);
}

}  // namespace game
