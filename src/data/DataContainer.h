#pragma once
#include "data/GameData.h"
#include "platform/scene/DataAsset.h"

namespace game {

// The shared asset that holds the one live GameData record for the whole run. The
// record authored into it is the default of a first start; the start scene replaces
// it with the saved one. Behaviours reach the record through the container at each
// use, so that replacement is seen everywhere.
class DataContainer : public rp::DataAsset {
public:
    static constexpr const char* kSaveKey = "GameData";

    GameData gameData;
    // Set by the one read of the saved record at the start of a run.
    bool savedRecordRead = false;

    void OnActivate() override;
    // At quit: the last save point of the run.
    void OnDeactivate() override;

    // Writes the whole record under "GameData", as every save point does. A failed
    // write is logged by the store and leaves the previous save as it was.
    bool Save();
};

}  // namespace game
