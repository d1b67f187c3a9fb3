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
    // Once a run: the record in memory is the truth from then on, and a second read
    // would only repeat the first one's lines (or find the file it moved aside gone).
    if (container.savedRecordRead) return;
    container.savedRecordRead = true;
    auto& store = world.system<rp::SaveStore>();
    rp::JsonFile file = store.read(DataContainer::kSaveKey);
    switch (file.status) {
        case rp::JsonFile::Absent:
            world.log().write("The file is not exist");
            break;
        case rp::JsonFile::Read: {
            world.log().write("File exist");
            // JSON that is not a GameData record is moved aside here, as the store
            // moves aside what is not JSON; the game goes on from the authored record.
            std::string why;
            if (auto record = gameDataFromJson(file.value, &why))
                container.gameData = *record;
            else
                store.quarantine(DataContainer::kSaveKey,
                                 "cannot be read as a GameData record (" + why + ")");
            break;
        }
        case rp::JsonFile::Bad:
        case rp::JsonFile::Unreadable:
            // The store has said what was wrong and what it did with the file; the run
            // goes on from the authored record.
            break;
    }
}

void LoadingManager::StartLoading() {
    loadingManager->setActive(true);
}

}  // namespace game
