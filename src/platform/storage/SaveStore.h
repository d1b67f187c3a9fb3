#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "platform/core/System.h"
#include "platform/storage/JsonReader.h"

namespace rp {

class World;

// $XDG_DATA_HOME/rolling-pin-run, else $HOME/.local/share/rolling-pin-run, else
// rolling-pin-run under the working directory.
std::filesystem::path defaultDataDirectory();

// A key may name a file: not empty, no '/', '\\', "..", NUL or other control
// characters, at most 128 bytes. Outside input can never move a path.
bool isSafeStorageKey(const std::string& key);

// Records by key, one JSON file `<key>.json` per key in the data directory. Every
// write replaces the file atomically; a bad file (not a regular file, over the size
// cap, empty, not JSON) is logged, kept aside as `<key>.json.corrupt-<UTC
// yyyymmddThhmmss>` and reads as absent. A file that is there but cannot be read is
// left alone and never saved over for as long as this store keeps its directory.
// Failures are log lines and return values, never exceptions.
class SaveStore : public System {
public:
    SystemOrder order() const override { return SystemOrder::Storage; }
    explicit SaveStore(World& world);

    // One read of the record: what it holds, or whether it is absent, was bad (and is
    // now kept aside) or could not be read (and is now protected from saves).
    JsonFile read(const std::string& key);
    // The record when it was read, else nullopt.
    std::optional<nlohmann::json> load(const std::string& key);
    // True when a readable record is stored (a damaged file is moved aside first).
    bool exists(const std::string& key);
    // False (and one log line) when the record could not be written; the previous
    // file is then left as it was. A record that could not be read is not saved over,
    // without a further line.
    bool save(const std::string& key, const nlohmann::json& value);
    // For callers whose typed record cannot be read from valid JSON: moves the file
    // aside and logs why, so the next start goes on from the default record. A file
    // that cannot be moved stays where it is and is not saved over.
    void quarantine(const std::string& key, const std::string& reason);
    // True when saves of the key are held back for this directory (it could not be
    // read or kept aside).
    bool isProtected(const std::string& key) const { return protected_.count(key) > 0; }

    void setDirectory(std::filesystem::path dir);
    const std::filesystem::path& directory() const { return dir_; }
    std::filesystem::path pathOf(const std::string& key) const { return dir_ / (key + ".json"); }

    // The clock that stamps the names of files kept aside.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };
    // Test seam: a save stops right after its temporary file is written and synced,
    // as if the process died before the rename. The save returns false and logs
    // nothing; the temporary file is left behind.
    void simulateCrashBeforeRename(bool on) { crashBeforeRename_ = on; }
    // Test seam: every read of an existing regular file fails with this errno (0: off),
    // as an I/O error or a permission the test's user has anyway would.
    void simulateReadError(int err) { readError_ = err; }

private:
    bool checkKey(const std::string& key, const char* what);
    void sweepUnfinishedWrites();
    void fail(const std::string& line);
    void protect(const std::string& key, const std::string& line);

    World& world_;
    std::filesystem::path dir_;
    bool swept_ = false;
    bool crashBeforeRename_ = false;
    int readError_ = 0;
    std::set<std::string> protected_;
};

}  // namespace rp
