// The saved record, read at start as the game reads it: a file the loader refuses is
// kept aside whole, and a record it takes is saved at quit and read back the same.
#include <cstdint>
#include <optional>

#include "FuzzFolder.h"
#include "data/DataContainer.h"
#include "data/LoadingManager.h"
#include "platform/core/World.h"
#include "platform/storage/SaveStore.h"

namespace {

struct Run {
    rp::World world{1};
    game::DataContainer& container;

    explicit Run(const fuzz::fs::path& dir)
        : container([&]() -> game::DataContainer& {
              world.log().keepInMemory(false);
              world.system<rp::SaveStore>().setDirectory(dir);
              return world.asset<game::DataContainer>("DataContainer");
          }()) {
        game::LoadingManager::LoadSavedRecord(world, container);
    }
    ~Run() { world.quit(); }  // the quit save, as at the end of every run
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzFolder folder;
    const std::string name = std::string(game::DataContainer::kSaveKey) + ".json";
    folder.hold(name, data, size);
    std::optional<game::GameData> read;
    {
        Run first(folder.dir());
        if (folder.fateOf(name, {reinterpret_cast<const char*>(data), size}) ==
            fuzz::FuzzFolder::Fate::InPlace)
            read = first.container.gameData;
    }
    if (read) read->freePropSet = false;  // the free prop lasts one run, and the quit save ends it
    if (read) {
        Run second(folder.dir());
        fuzz::FuzzFolder::expect(second.container.gameData == *read,
                                 "the saved record did not read back the same");
    }
    return 0;
}
