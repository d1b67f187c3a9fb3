#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/DataFile.h"

namespace rp {

// A data file read and parsed as JSON, or why not.
struct JsonFile {
    enum Status {
        Read,        // `value` holds the file's JSON
        Absent,      // nothing by that name
        Bad,         // refused (not a regular file, too large), empty or not JSON: keep it aside
        Unreadable,  // there, but it could not be read: leave it alone
    };
    Status status = Absent;
    nlohmann::json value;
    std::string why;  // follows the file's name in a line
};

// Nesting deeper than this is no file the game wrote.
constexpr int kMaxJsonDepth = 64;

JsonFile readJsonFile(const std::filesystem::path& path, int injectedError = 0);

// Reads typed fields out of JSON objects and names the first thing that is wrong, so a
// loader says why it refused a file. Numbers are checked against their range before
// they are converted: no value in a file can wrap or be cut.
class JsonReader {
public:
    bool has(const nlohmann::json& obj, const char* name) const;
    // The field, or null (and the reason noted) when it is missing.
    const nlohmann::json* field(const nlohmann::json& obj, const char* name, const std::string& where = "");

    bool int32(const nlohmann::json& obj, const char* name, int32_t& out, const std::string& where = "");
    // A whole number in [lo, hi].
    bool integer(const nlohmann::json& obj, const char* name, int64_t& out, int64_t lo, int64_t hi,
                 const std::string& where = "");
    // Any number that fits a float.
    bool number(const nlohmann::json& obj, const char* name, float& out, const std::string& where = "");
    bool boolean(const nlohmann::json& obj, const char* name, bool& out, const std::string& where = "");
    bool text(const nlohmann::json& obj, const char* name, std::string& out, const std::string& where = "");

    // Notes the reason if it is the first; always false, so a check can end with it.
    bool fail(std::string why);
    const std::string& why() const { return why_; }

private:
    std::string why_;
};

}  // namespace rp
