#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/System.h"

namespace rp {

class World;

// Integers by key, all kept in "preferences.json" in the save store's data
// directory and written atomically on each set. A damaged file is kept aside like a
// damaged record, and every key then reads as its default.
class PreferenceStore : public System {
public:
    SystemOrder order() const override { return SystemOrder::Storage; }
    explicit PreferenceStore(World& world) : world_(world) {}

    int getInt(const std::string& key, int def = 0);
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key);

    // The save-store key of the file; not for records.
    static constexpr const char* fileKey = "preferences";

private:
    void ensureLoaded();

    World& world_;
    std::map<std::string, int> values_;
    std::optional<std::filesystem::path> loadedFrom_;
};

}  // namespace rp
