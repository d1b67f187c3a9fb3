#include "content/replay/DataFiles.h"

#include <algorithm>

#include "platform/storage/DataFile.h"

namespace content {

namespace fs = std::filesystem;

bool safeDataFileName(const std::string& name) {
    constexpr std::string_view kSuffix = ".json";
    if (name.size() <= kSuffix.size() || name.size() > 128 || name.front() == '.') return false;
    if (name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

DataFiles readDataFiles(const fs::path& dir) {
    DataFiles files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!safeDataFileName(name)) continue;
        // Read as the game reads them: a FIFO, a device or an over-size file is left
        // out, never opened for a blocking read; the game's own loaders report it.
        rp::FileRead file = rp::readDataFile(entry.path());
        if (file.status == rp::FileRead::Read) files[name] = std::move(file.text);
    }
    return files;
}

bool writeDataFiles(const fs::path& dir, const DataFiles& files) {
    for (const auto& [name, text] : files) {
        if (!safeDataFileName(name) || !rp::writeFileAtomically(dir, name, text).replaced) return false;
    }
    return true;
}

}  // namespace content
