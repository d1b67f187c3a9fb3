/*
 * Checks that an input frame survives being written as compact JSON and read back. `frameToJson`
 * and `frameFromJson` both take the previous frame, because a screen size that has not changed is
 * left out and has to be filled in from there. Reader and writer must therefore be given the same
 * previous frame. Malformed values are expected to throw `std::invalid_argument`.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/input/InputTape.h"

using namespace rp;

namespace {

// Sets just the flags named and derives nothing, so a frame may hold combinations such as a key
// both held and released.
InputFrame withKeys(std::initializer_list<Key> held, std::initializer_list<Key> pressed,
                    std::initializer_list<Key> released) {
    InputFrame f;
    for (Key k : held) f.held[static_cast<int>(k)] = true;
    for (Key k : pressed) f.pressed[static_cast<int>(k)] = true;
    for (Key k : released) f.released[static_cast<int>(k)] = true;
    return f;
}

}  // namespace

// Whatever a frame holds reads back bit for bit, and an idle frame costs almost nothing.
TEST(InputTape, FramesReadBackExactlyFromCompactJson) {
    InputFrame idle;
    InputFrame keys = withKeys({Key::Up, Key::Return}, {Key::Up}, {Key::Left, Key::Return});
    InputFrame touches;
    touches.touches.push_back({0, {0.1f, 1919.75f}, {0.0f, 0.0f}, TouchPhase::Began});
    touches.touches.push_back({3, {-1e-7f, 333.3333f}, {-12.5f, 1e30f}, TouchPhase::Canceled});
    InputFrame resized;
    resized.screenSize = {720.5f, 1280.0f};
    resized.focusLost = true;

    struct Case {
        const char* name;
        InputFrame frame;
        std::string json;  // empty: not checked
    };
    // Each key is one bit of a mask. Up is 4 and Return 1024, so holding both writes 1028; Left is
    // 1, so releasing Left and Return writes 1025.
    const Case cases[] = {
        {"idle", idle, "{}"},
        {"keys", keys, R"({"h":1028,"p":4,"r":1025})"},
        {"touches", touches, ""},
        {"screen and focus", resized, R"({"f":1,"s":[720.5,1280.0]})"},
    };
    const InputFrame previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json j = frameToJson(c.frame, previous);
        if (!c.json.empty()) {
            EXPECT_EQ(j.dump(), c.json);
        }
        // Goes through text rather than the JSON object in memory, so rounding while printing or
        // parsing numbers would show.
        const InputFrame back = frameFromJson(nlohmann::json::parse(j.dump()), previous);
        EXPECT_TRUE(sameFrame(back, c.frame)) << j.dump();
    }
    // Widening 0.1f to double and printing that would give 0.10000000149011612 instead of 0.1.
    EXPECT_EQ(frameToJson(touches, previous)["t"][0].dump(), "[0,0,0.1,1919.75,0.0,0.0]")
        << "floats in their shortest form";
}

TEST(InputTape, TheScreenSizeCarriesOverFromThePreviousFrame) {
    InputFrame before;
    before.screenSize = {540.0f, 960.0f};
    InputFrame same = before;
    same.held[0] = true;
    const nlohmann::json j = frameToJson(same, before);
    EXPECT_FALSE(j.contains("s"));
    EXPECT_EQ(frameFromJson(j, before).screenSize, before.screenSize);
}

TEST(InputTape, ValuesThatAreNoFrameAreRefused) {
    // The lowest bit that belongs to no key; the largest valid mask is one less.
    const std::string pastTheLastKey = "{\"h\":" + std::to_string(1u << kKeyCount) + "}";
    for (std::string text : {"[]", R"({"h":-1})", R"({"p":"up"})", R"({"t":[[0,9,1,2,0,0]]})",
                             R"({"t":[[0,0,1,2]]})", R"({"t":{}})", R"({"s":[1]})", R"({"s":["a","b"]})"}) {
        SCOPED_TRACE(text);
        // All these texts are valid JSON, so the exception has to come from reading the frame. The
        // JSON library's own exceptions do not derive from `std::invalid_argument` and would fail
        // here.
        EXPECT_THROW(frameFromJson(nlohmann::json::parse(text), InputFrame{}), std::invalid_argument);
    }
    EXPECT_THROW(frameFromJson(nlohmann::json::parse(pastTheLastKey), InputFrame{}), std::invalid_argument);
}
