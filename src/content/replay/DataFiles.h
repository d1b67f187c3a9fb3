#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace content {

// The saved state a run starts from: each record file of the data directory (the
// progress, the preferences, the rewards, the ad settings), by file name, as its text.
using DataFiles = std::map<std::string, std::string>;

// The `*.json` files of `dir` (none when it does not exist yet). Temporary and
// kept-aside files are not records and are left out.
DataFiles readDataFiles(const std::filesystem::path& dir);

// A name a record may carry: a plain `<name>.json` in the directory itself, so no name
// read from a file can reach outside the folder it is written to.
bool safeDataFileName(const std::string& name);

// Writes the files into `dir`; false when one cannot be written.
bool writeDataFiles(const std::filesystem::path& dir, const DataFiles& files);

}  // namespace content
