#include "data/LoadingManager.h"

#include "data/DataContainer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/storage/SaveStore.h"

namespace game {

LoadingManager::LoadingManager() {
    expose("StartLoading", &LoadingManager::StartLoading);
}

void LoadingManager::OnFirstFrame() {
    LoadSavedRecord(world(), *dataContainer);
    Invoke("StartLoading", wait);
}

void LoadingManager::LoadSavedRecord(rp::World& world, DataContainer& container) {
    auto& store = world.system<rp::SaveStore>();
    // A stored value that is not even JSON is moved aside by the store and reads as
    // absent; one that is JSON but not a GameData record is moved aside here. Either
    // way the game goes on from the authored record.
    if (store.exists(DataContainer::kSaveKey)) {
        world.log().write("File exist");
        std::string why = "has vanished";
        auto value = store.load(DataContainer::kSaveKey);
        auto record = value ? gameDataFromJson(*value, &why) : std::nullopt;
        if (record)
            container.gameData = *record;
        else
            store.quarantine(DataContainer::kSaveKey, "cannot be read as a GameData record (" + why + ")");
    } else {
        world.log().write("The file is not exist");
    }
}

void LoadingManager::StartLoading() {
    loadingManager->setActive(true);
}

}  // namespace game
