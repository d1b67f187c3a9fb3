#include "platform/storage/PreferenceStore.h"

#include <limits>

#include "platform/core/World.h"
#include "platform/storage/SaveStore.h"

namespace rp {

namespace {
bool fitsInt(const nlohmann::json& v) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(hi);
    return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
}
}  // namespace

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
    for (auto& [key, v] : file->items()) {
        if (fitsInt(v))
            values_[key] = v.get<int>();
        else
            world_.log().write(std::string(Log::errorPrefix) + "preference store: " + key +
                               " is not a 32-bit integer; it reads as its default");
    }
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
