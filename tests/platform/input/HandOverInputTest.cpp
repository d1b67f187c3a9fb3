#include <gtest/gtest.h>

#include <memory>

#include "platform/input/HandOverInput.h"
#include "platform/input/ScriptedInput.h"

using namespace rp;

namespace {

// The window's side: a frame it is told to report, once.
struct Person : InputBackend {
    InputFrame next;
    void poll(InputFrame& out) override {
        out = next;
        next = InputFrame{};
        next.screenSize = out.screenSize;
    }
};

}  // namespace

// While the stand-in plays, what describes the window still comes from the window: its
// size (the bot taps buttons by it) and a lost focus (the game pauses on it).
TEST(HandOverInput, TheWindowsSizeAndALostFocusPassDuringTheDemo) {
    auto standIn = std::make_shared<ScriptedInput>();
    auto person = std::make_shared<Person>();
    HandOverInput input(standIn, person);
    standIn->hold(Key::Left, 10);
    person->next.screenSize = {540, 960};
    person->next.focusLost = true;
    InputFrame f;
    input.poll(f);
    EXPECT_TRUE(f.held[static_cast<int>(Key::Left)]);
    EXPECT_EQ(f.screenSize, glm::vec2(540, 960));
    EXPECT_TRUE(f.focusLost);
    EXPECT_FALSE(input.handedOver()) << "a lost focus is nobody taking over";
    input.poll(f);
    EXPECT_FALSE(f.focusLost);
    EXPECT_EQ(f.screenSize, glm::vec2(540, 960));
}

TEST(HandOverInput, APressOrATouchTakesOverOnceAndNothingElseDoes) {
    struct Case {
        const char* name;
        InputFrame frame;
        bool takesOver;
    };
    InputFrame press, touch, heldOnly, nothing;
    press.pressed[static_cast<int>(Key::Space)] = press.held[static_cast<int>(Key::Space)] = true;
    touch.touches.push_back(Touch{});
    heldOnly.held[static_cast<int>(Key::Up)] = true;  // a backend may leave the edges to the reader
    nothing.focusLost = true;
    for (const Case& c : {Case{"a press", press, true}, Case{"a touch", touch, true},
                          Case{"a key from a backend that reports only held keys", heldOnly, true},
                          Case{"a lost focus and nothing else", nothing, false}}) {
        SCOPED_TRACE(c.name);
        auto person = std::make_shared<Person>();
        HandOverInput input(std::make_shared<ScriptedInput>(), person);
        int calls = 0;
        input.onHandOver = [&] { ++calls; };
        person->next = c.frame;
        InputFrame f;
        input.poll(f);
        EXPECT_EQ(input.handedOver(), c.takesOver);
        if (c.takesOver) {
            EXPECT_EQ(f.touches.size(), c.frame.touches.size()) << "the first act is played";
        }
        person->next = c.frame;
        input.poll(f);
        EXPECT_EQ(calls, c.takesOver ? 1 : 0);
    }
}
