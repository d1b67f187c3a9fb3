/*
 * Activation and deactivation both clear freePropSet, the latter before Save(), so the record
 * written at quit holds it as false.
 */
#include "data/DataContainer.h"

#include "platform/core/World.h"
#include "platform/storage/SaveStore.h"

namespace game {

void DataContainer::OnActivate() {
    gameData.freePropSet = false;
}

void DataContainer::OnDeactivate() {
    gameData.freePropSet = false;
    Save();
}

bool DataContainer::Save() {
    return world().system<rp::SaveStore>().save(kSaveKey, toJson(gameData));
}

}  // namespace game
