#include "content/replay/DataFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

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
        if (!entry.is_regular_file(ec) || !safeDataFileName(name)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in) files[name] = text.str();
    }
    return files;
}

bool writeDataFiles(const fs::path& dir, const DataFiles& files) {
    for (const auto& [name, text] : files) {
        if (!safeDataFileName(name)) return false;
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    return true;
}

}  // namespace content
