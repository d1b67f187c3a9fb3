#include "platform/storage/PreferenceStore.h"

#include "platform/core/World.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/SaveStore.h"

namespace rp {

void PreferenceStore::ensureLoaded() {
    auto& store = world_.system<SaveStore>();
    // Read again when the data directory changed under us (a --data-dir, a test).
    if (loadedFrom_ == store.directory()) return;
    loadedFrom_ = store.directory();
    values_.clear();
    auto file = store.load(fileKey);
    if (!file) return;
    if (!file->is_object()) {
        store.quarantine(fileKey, "is not a table of integers");
        return;
    }
    // One entry out of range refuses the whole file: dropping it here would lose it
    // for good at the next set, which rewrites the file.
    JsonReader reader;
    std::map<std::string, int> values;
    for (auto& [key, v] : file->items()) {
        int32_t value = 0;
        if (!reader.int32(*file, key.c_str(), value)) {
            store.quarantine(fileKey, "holds a value that is not a 32-bit integer (" + reader.why() + ")");
            return;
        }
        values[key] = value;
    }
    values_ = std::move(values);
}

int PreferenceStore::getInt(const std::string& key, int def) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool PreferenceStore::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) > 0;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    ensureLoaded();
    values_[key] = value;
    // A failed write is logged by the save store; the value still holds for this run.
    world_.system<SaveStore>().save(fileKey, nlohmann::json(values_));
}

}  // namespace rp
