// The player's preferences: a file refused is kept aside whole; every key taken reads
// back the same after the store has written the file again.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveStore.h"

namespace {

struct Run {
    rp::World world{1};
    rp::PreferenceStore& prefs;
    explicit Run(const fuzz::fs::path& dir) : prefs(world.system<rp::PreferenceStore>()) {
        world.log().keepInMemory(false);
        world.system<rp::SaveStore>().setDirectory(dir);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzFolder folder;
    const std::string name = std::string(rp::PreferenceStore::fileKey) + ".json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    folder.hold(name, data, size);
    std::map<std::string, int> taken;
    {
        Run first(folder.dir());
        first.prefs.hasKey("");  // the first question reads the file
        if (folder.fateOf(name, bytes) != fuzz::FuzzFolder::Fate::InPlace) return 0;
        const auto file = nlohmann::json::parse(bytes, nullptr, false);
        if (file.is_object())
            for (const auto& [key, value] : file.items())
                if (first.prefs.hasKey(key)) taken[key] = first.prefs.getInt(key);
        first.prefs.setInt("WrittenAgain", 1);
    }
    Run second(folder.dir());
    for (const auto& [key, value] : taken)
        if (key != "WrittenAgain")
            fuzz::FuzzFolder::expect(second.prefs.getInt(key, value ^ 1) == value,
                                     "the preference " + key + " did not read back the same");
    return 0;
}
