/*
 * Packs an InputFrame into a small JSON object and unpacks it again, with an exact equality test
 * alongside. Keys travel through mask and keysOf, coordinates through compact on the way out and
 * number on the way in. Nothing is remembered between calls, so a reader must decode frames in the
 * order they were written, passing each result as `previous` for the next, or an omitted screen
 * size comes out wrong.
 */
#include "platform/input/InputTape.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rp {

namespace {

using Keys = std::array<bool, kKeyCount>;

// Left and Space, numbers 0 and 4, give 1 + 16 = 17. Reordering Key changes what stored masks
// mean.
uint32_t mask(const Keys& keys) {
    uint32_t m = 0;
    for (int k = 0; k < kKeyCount; ++k)
        if (keys[k]) m |= 1u << k;
    return m;
}

Keys keysOf(const nlohmann::json& value) {
    // With 15 keys the largest mask accepted is 32767. The range is tested on 64 bits, before
    // narrowing could drop high bits and let a huge number pass as a small mask.
    if (!value.is_number_unsigned() || value.get<uint64_t>() >= (1u << kKeyCount))
        throw std::invalid_argument("key mask out of range");
    const auto m = value.get<uint32_t>();
    Keys keys{};
    for (int k = 0; k < kKeyCount; ++k) keys[k] = (m >> k) & 1u;
    return keys;
}

// The shortest decimal that reads back to the same float, so a touch at 0.1 is written
// "0.1", not the seventeen digits of its double.
double compact(float f) {
    char text[32];
    // to_chars writes no terminator, but strtod needs one; the buffer has ample room for both.
    auto end = std::to_chars(text, text + sizeof text, f).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

float number(const nlohmann::json& value) {
    if (!value.is_number()) throw std::invalid_argument("a number expected");
    return value.get<float>();
}

}  // namespace

bool sameFrame(const InputFrame& a, const InputFrame& b) {
    // The touch counts must match before the loop below may index both lists. Floats are compared
    // without tolerance, and the order of touches counts.
    if (a.held != b.held || a.pressed != b.pressed || a.released != b.released ||
        a.screenSize != b.screenSize || a.focusLost != b.focusLost || a.touches.size() != b.touches.size())
        return false;
    for (size_t i = 0; i < a.touches.size(); ++i) {
        const Touch &x = a.touches[i], &y = b.touches[i];
        if (x.fingerId != y.fingerId || x.phase != y.phase || x.position != y.position ||
            x.deltaPosition != y.deltaPosition)
            return false;
    }
    return true;
}

nlohmann::json frameToJson(const InputFrame& frame, const InputFrame& previous) {
    nlohmann::json j = nlohmann::json::object();
    // An empty mask is left out, which the reader takes as no keys.
    if (uint32_t m = mask(frame.held)) j["h"] = m;
    if (uint32_t m = mask(frame.pressed)) j["p"] = m;
    if (uint32_t m = mask(frame.released)) j["r"] = m;
    if (!frame.touches.empty()) {
        nlohmann::json touches = nlohmann::json::array();
        // The phase is stored as its enum number, so TouchPhase must keep its order too.
        for (const Touch& t : frame.touches)
            touches.push_back({t.fingerId, static_cast<int>(t.phase), compact(t.position.x),
                               compact(t.position.y), compact(t.deltaPosition.x),
                               compact(t.deltaPosition.y)});
        j["t"] = std::move(touches);
    }
    if (frame.screenSize != previous.screenSize)
        j["s"] = {compact(frame.screenSize.x), compact(frame.screenSize.y)};
    if (frame.focusLost) j["f"] = 1;
    return j;
}

InputFrame frameFromJson(const nlohmann::json& value, const InputFrame& previous) {
    if (!value.is_object()) throw std::invalid_argument("an input frame is an object");
    InputFrame f;
    // Without this, a frame with no "s" would fall back to InputFrame's default size.
    f.screenSize = previous.screenSize;
    if (auto it = value.find("h"); it != value.end()) f.held = keysOf(*it);
    if (auto it = value.find("p"); it != value.end()) f.pressed = keysOf(*it);
    if (auto it = value.find("r"); it != value.end()) f.released = keysOf(*it);
    if (auto it = value.find("t"); it != value.end()) {
        if (!it->is_array()) throw std::invalid_argument("touches are a list");
        for (const auto& t : *it) {
            // The length is checked before elements are indexed, and the phase range before the
            // cast to the enum.
            if (!t.is_array() || t.size() != 6 || !t[0].is_number_integer() || !t[1].is_number_integer())
                throw std::invalid_argument("a touch is [finger, phase, x, y, dx, dy]");
            const int phase = t[1].get<int>();
            if (phase < 0 || phase > static_cast<int>(TouchPhase::Canceled))
                throw std::invalid_argument("unknown touch phase");
            f.touches.push_back({t[0].get<int>(),
                                 {number(t[2]), number(t[3])},
                                 {number(t[4]), number(t[5])},
                                 static_cast<TouchPhase>(phase)});
        }
    }
    if (auto it = value.find("s"); it != value.end()) {
        if (!it->is_array() || it->size() != 2) throw std::invalid_argument("a screen size is [w, h]");
        f.screenSize = {number((*it)[0]), number((*it)[1])};
    }
    // More lenient than the other fields: true or 2 reads as focus kept instead of throwing.
    if (auto it = value.find("f"); it != value.end())
        f.focusLost = it->is_number_integer() && it->get<int>() == 1;
    return f;
}

}  // namespace rp
