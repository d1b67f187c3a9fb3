/*
 * Turns a data file into a JSON value, then lets a loader pull checked fields out of it.
 * readJsonFile maps each outcome of readDataFile to its own status and adds the failures of
 * parsing. The JsonReader getters look a field up through field(), check its type and range, and
 * write the output only once all checks pass. Failures go through fail(), which keeps the first
 * reason, so one reader can serve a whole record.
 */
#include "platform/storage/JsonReader.h"

#include <limits>

namespace rp {

using nlohmann::json;

namespace {
// Private to this file, so the catch below takes only the depth limit and no other exception.
struct TooDeep {};
}  // namespace

JsonFile readJsonFile(const std::filesystem::path& path, int injectedError) {
    JsonFile out;
    FileRead file = readDataFile(path, kMaxDataFileBytes, injectedError);
    out.why = file.why;
    switch (file.status) {
        case FileRead::Absent:
            out.status = JsonFile::Absent;
            return out;
        case FileRead::Unreadable:
            out.status = JsonFile::Unreadable;
            return out;
        case FileRead::Refused:
            out.status = JsonFile::Bad;
            return out;
        case FileRead::Read:
            break;
    }
    // Stays Bad until the parse has succeeded, so each early return below reports a bad file.
    out.status = JsonFile::Bad;
    if (file.text.find_first_not_of(" \t\r\n") == std::string::npos) {
        out.why = "is empty";
        return out;
    }
    try {
        // The callback throws because returning false would only drop the value and parse on. With
        // exceptions off, a syntax error gives a discarded value, tested below.
        out.value = json::parse(
            file.text,
            [](int depth, json::parse_event_t, json&) {
                if (depth > kMaxJsonDepth) throw TooDeep{};
                return true;
            },
            /*allow_exceptions=*/false);
    } catch (const TooDeep&) {
        out.why = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        out.value = nullptr;
        return out;
    }
    if (out.value.is_discarded()) {
        out.why = "is not valid JSON";
        // Callers get a plain null rather than the library's discarded marker.
        out.value = nullptr;
        return out;
    }
    out.status = JsonFile::Read;
    out.why.clear();
    return out;
}

bool JsonReader::fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
    return false;
}

bool JsonReader::has(const json& obj, const char* name) const {
    return obj.is_object() && obj.contains(name);
}

// The pointer leads into obj and is good only while obj lives unchanged. When obj is not an
// object, find() gives end(), so the field reads as missing. `where` is a prefix: "items[2]." with
// "count" gives "items[2].count is missing".
const json* JsonReader::field(const json& obj, const char* name, const std::string& where) {
    auto it = obj.find(name);
    if (it == obj.end()) {
        fail(where + name + " is missing");
        return nullptr;
    }
    return &*it;
}

bool JsonReader::integer(const json& obj, const char* name, int64_t& out, int64_t lo, int64_t hi,
                         const std::string& where) {
    const json* v = field(obj, name, where);
    if (!v) return false;
    // 3.0 is refused too, since the parser keeps it as a floating-point number.
    if (!v->is_number_integer()) return fail(where + name + " is not a whole number");
    // Whole numbers of zero and above are kept unsigned, and may lie past int64_t.
    bool inRange = false;
    // Compared as unsigned, so 2^63 fails against hi before a conversion could turn it negative. A
    // negative hi admits nothing here, and is tested first because its cast would be huge; a lo of
    // zero or below needs no test.
    if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        inRange = hi >= 0 && u <= static_cast<uint64_t>(hi) && (lo <= 0 || u >= static_cast<uint64_t>(lo));
    } else {
        inRange = v->get<int64_t>() >= lo && v->get<int64_t>() <= hi;
    }
    if (!inRange) return fail(where + name + " is out of range");
    out = v->get<int64_t>();
    return true;
}

bool JsonReader::int32(const json& obj, const char* name, int32_t& out, const std::string& where) {
    int64_t wide = 0;
    if (!integer(obj, name, wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                 where))
        return false;
    out = static_cast<int32_t>(wide);
    return true;
}

bool JsonReader::number(const json& obj, const char* name, float& out, const std::string& where) {
    const json* v = field(obj, name, where);
    if (!v) return false;
    if (!v->is_number()) return fail(where + name + " is not a number");
    // A double past a float's range has no float value to convert to.
    double d = v->get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well;
    // 1e39 is refused as too large.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
        return fail(where + name + " is out of range");
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::boolean(const json& obj, const char* name, bool& out, const std::string& where) {
    const json* v = field(obj, name, where);
    if (!v) return false;
    if (!v->is_boolean()) return fail(where + name + " is not true or false");
    out = v->get<bool>();
    return true;
}

bool JsonReader::text(const json& obj, const char* name, std::string& out, const std::string& where) {
    const json* v = field(obj, name, where);
    if (!v) return false;
    if (!v->is_string()) return fail(where + name + " is not text");
    out = v->get<std::string>();
    return true;
}

}  // namespace rp
