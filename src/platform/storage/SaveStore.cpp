#include "platform/storage/SaveStore.h"

#include <cstdlib>
#include <iostream>

#include "platform/core/World.h"
#include "platform/storage/DataFile.h"

namespace rp {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxKeyBytes = 128;

// Keys come from outside: print them so they stay on one line.
std::string printable(const std::string& key) {
    std::string out;
    for (char c : key.substr(0, kMaxKeyBytes)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (key.size() > kMaxKeyBytes) out += "...";
    return out;
}

}  // namespace
fs::path defaultDataDirectory() {
    // The XDG rule: a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "rolling-pin-run";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "rolling-pin-run";
    return fs::path("rolling-pin-run");
}

bool isSafeStorageKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    if (key.find("..") != std::string::npos) return false;
    for (char c : key)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

SaveStore::SaveStore(World& world) : world_(world), dir_(defaultDataDirectory()) {}

void SaveStore::setDirectory(fs::path dir) {
    dir_ = std::move(dir);
    swept_ = false;
    protected_.clear();
}

void SaveStore::fail(const std::string& line) {
    // Reasons may quote a file's own names: one line stays one line.
    std::string text = line;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    world_.log().write(std::string(Log::errorPrefix) + "save store: " + text);
}

void SaveStore::protect(const std::string& key, const std::string& line) {
    protected_.insert(key);
    fail(line + "; it is left as it is and nothing is saved over it in this run");
    // The player's progress is at stake: they hear of it even without a log.
    if (!world_.log().writesToStderr())
        std::cerr << Log::errorPrefix << "save store: " << line
                  << "; it is left as it is and nothing is saved over it in this run\n";
}

bool SaveStore::checkKey(const std::string& key, const char* what) {
    if (isSafeStorageKey(key)) return true;
    fail(std::string("refused to ") + what + " the unsafe key \"" + printable(key) + "\"");
    return false;
}

void SaveStore::sweepUnfinishedWrites() {
    // A temporary file left behind is a write that died before its rename: the file
    // it was to replace is still whole, so the leftover only goes.
    if (swept_) return;
    std::error_code ec;
    if (!fs::is_directory(dir_, ec)) return;
    swept_ = true;
    for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!isUnfinishedWrite(name)) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm))
            world_.log().write("save store: removed the unfinished write " + name);
    }
}

JsonFile SaveStore::read(const std::string& key) {
    if (!checkKey(key, "load")) return {};
    sweepUnfinishedWrites();
    JsonFile file = readJsonFile(pathOf(key), readError_);
    const std::string name = pathOf(key).filename().string();
    if (file.status == JsonFile::Unreadable) {
        protect(key, "cannot read " + name + ": " + file.why);
    } else if (file.status == JsonFile::Bad) {
        quarantine(key, file.why);
        file.value = nullptr;
    }
    return file;
}

std::optional<nlohmann::json> SaveStore::load(const std::string& key) {
    JsonFile file = read(key);
    if (file.status != JsonFile::Read) return std::nullopt;
    return std::move(file.value);
}

bool SaveStore::exists(const std::string& key) {
    return read(key).status == JsonFile::Read;
}

bool SaveStore::save(const std::string& key, const nlohmann::json& value) {
    if (!checkKey(key, "save")) return false;
    if (isProtected(key)) return false;
    std::string data;
    try {
        data = value.dump(2) + "\n";
    } catch (const std::exception& e) {
        fail("cannot save " + key + ": " + e.what());
        return false;
    }
    sweepUnfinishedWrites();
    FileWrite write = writeFileAtomically(dir_, key + ".json", data, crashBeforeRename_);
    if (!write.replaced) {
        if (!write.error.empty()) fail("cannot save " + key + ": " + write.error);
        return false;
    }
    if (!write.error.empty()) fail("saved " + key + " but " + write.error);
    // The directory may have been made by this save: its leftovers are swept now.
    sweepUnfinishedWrites();
    return true;
}

void SaveStore::quarantine(const std::string& key, const std::string& reason) {
    if (!checkKey(key, "quarantine")) return;
    fs::path path = pathOf(key);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    std::string file = path.filename().string();
    KeptAside aside = keepAside(path, clock());
    if (!aside.name) {
        // Left where it is rather than removed: a damaged record may still be worth
        // rescuing by hand. Saving over it would lose that chance.
        protect(key, file + " " + reason + "; could not keep it aside: " + aside.error);
        return;
    }
    fail(file + " " + reason + "; kept aside as " + *aside.name);
}

}  // namespace rp
