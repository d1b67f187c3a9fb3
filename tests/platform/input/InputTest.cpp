/*
 * Drives the `Input` system of a real world through a replaceable backend and checks what game
 * code reads from it. Gestures and keys are queued on the `ScriptedInput`, each `frame()` steps
 * the world once, and the queries then describe that frame. Order matters: anything queued after a
 * step shows up in the next one. Some tests swap in small backends of their own to check what
 * `Input` fills in when a backend reports little or nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

using namespace rp;

namespace {

struct Inputs : ::testing::Test {
    // Declared ahead of `input`, which refers to a system inside it; members are initialised in
    // this order.
    World world{1};
    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
    Input& input = world.system<Input>();
    void SetUp() override { input.setBackend(script); }
    void frame() { world.step(1.0f / 60); }

    // "phase x y" of touch 0 this frame, or "none".
    std::string first() const {
        if (input.touchCount() == 0) return "none";
        // Indexed by the phase's number, so the names must keep the order of `TouchPhase`.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        Touch t = input.touch(0);
        return std::string(names[static_cast<int>(t.phase)]) + " " + std::to_string(int(t.position.x)) + " " +
               std::to_string(int(t.position.y));
    }
};

}  // namespace

TEST_F(Inputs, ASwipePlaysFrameByFrame) {
    // Three steps make four frames of touch: the start, two moves of (100, 100) each, and the end
    // on the target itself.
    script->swipe({100, 300}, {400, 600}, 3);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        frame();
        seen.push_back(first());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Began 100 300", "Moved 200 400", "Moved 300 500",
                                              "Ended 400 600", "none"}));
}

TEST_F(Inputs, TheFirstTouchIsTheFingerThatWentDownFirst) {
    script->swipe({0, 0}, {0, 90}, 2);
    frame();
    // Queued one frame into the swipe, so the tap begins while the first finger is moving and both
    // end on the same later frame.
    script->tap({500, 500});
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
    EXPECT_NE(input.touch(0).fingerId, input.touch(1).fingerId);
    // 90 units over two steps is 45 per frame.
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(0, 45));
    frame();
    EXPECT_EQ(first(), "Ended 0 90");
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).position, glm::vec2(500, 500));
    EXPECT_THROW(input.touch(2), MissingReference);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(script->idle());
}

TEST_F(Inputs, KeyEdgesAndHolds) {
    // A press is down for one frame and up on the next; a hold of 3 is down for frames one to
    // three and up on the fourth.
    script->press(Key::Space);
    script->hold(Key::Left, 3);
    struct Seen {
        bool spaceDown, space, spaceUp, leftDown, left, leftUp;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 5; ++i) {
        frame();
        seen.push_back({input.keyDown(Key::Space), input.key(Key::Space), input.keyUp(Key::Space),
                        input.keyDown(Key::Left), input.key(Key::Left), input.keyUp(Key::Left)});
    }
    // One row per frame. The down and up flags are each true for a single frame, and on the up
    // frame the key no longer counts as held.
    EXPECT_EQ(seen, (std::vector<Seen>{{true, true, false, true, true, false},
                                       {false, false, true, false, true, false},
                                       {false, false, false, false, true, false},
                                       {false, false, false, false, false, true},
                                       {false, false, false, false, false, false}}));
}

TEST_F(Inputs, AxesReadTheHeldKeysRaw) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Two keys for the same direction still give 1, not 2, and opposite keys cancel to 0 even when
    // one is an arrow and the other a letter.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{Key::Left}, -1, 0},
        {{Key::A}, -1, 0},
        {{Key::Right}, 1, 0},
        {{Key::D, Key::Right}, 1, 0},
        {{Key::Left, Key::D}, 0, 0},
        {{Key::Up}, 0, 1},
        {{Key::W, Key::Left}, -1, 1},
        {{Key::Down}, 0, -1},
        {{Key::S, Key::Right}, 1, -1},
        {{Key::Space, Key::Escape, Key::Return}, 0, 0},
    };
    for (const auto& c : cases) {
        for (Key k : c.held) script->press(k);
        frame();
        EXPECT_EQ(input.axis("Horizontal"), c.horizontal);
        EXPECT_EQ(input.axis("Vertical"), c.vertical);
        frame();  // everything up again
        EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    }
}

TEST_F(Inputs, AnUnknownAxisReadsZeroAndIsLoggedOnce) {
    // Keeps a real axis away from zero, so an unknown name falling back to it would be noticed.
    script->hold(Key::Right, 2);
    frame();
    EXPECT_EQ(input.axis("Sideways"), 0.0f);
    EXPECT_EQ(input.axis("Sideways"), 0.0f);
    EXPECT_EQ(world.log().count("error: Input.axis: no axis named Sideways"), 1);
}

TEST_F(Inputs, ABackendThatOnlyReportsHeldKeysStillGetsEdges) {
    struct HeldOnly : InputBackend {
        bool down = false;
        // Leaves `pressed` and `released` untouched, so the edges checked below have to come from
        // comparing this frame's held keys with the last one's.
        void poll(InputFrame& out) override { out.held[Input::index(Key::Return)] = down; }
    };
    auto backend = std::make_shared<HeldOnly>();
    input.setBackend(backend);
    backend->down = true;
    frame();
    EXPECT_TRUE(input.keyDown(Key::Return));
    frame();
    EXPECT_FALSE(input.keyDown(Key::Return));
    EXPECT_TRUE(input.key(Key::Return));
    backend->down = false;
    frame();
    EXPECT_TRUE(input.keyUp(Key::Return));
}

TEST_F(Inputs, ScreenSizeDefaultsToPortraitAndFollowsTheBackend) {
    // Read before any frame has run, so this is the built-in default.
    EXPECT_EQ(input.screenSize(), glm::vec2(1080, 1920));
    struct Window : InputBackend {
        void poll(InputFrame& out) override { out.screenSize = {720, 1280}; }
    };
    input.setBackend(std::make_shared<Window>());
    frame();
    EXPECT_EQ(input.screenSize(), glm::vec2(720, 1280));
    // Having no backend is allowed: the world still steps, the last size stays and there are no
    // touches.
    input.setBackend(nullptr);
    frame();
    EXPECT_EQ(input.screenSize(), glm::vec2(720, 1280)) << "kept when nobody reports it";
    EXPECT_EQ(input.touchCount(), 0);
}
