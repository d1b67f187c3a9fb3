/*
 * Drives a virtual SDL controller and checks which game keys come out of it. The fixture plugs the
 * device in before each test and unplugs it after. A test sets a button or an axis on the device,
 * then frame() pumps SDL's events and polls them into one InputFrame, whose pressed, held and
 * released flags are compared as sets of keys. Lines logged on connecting and disconnecting gather
 * in the fixture, where one test compares them in full.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frontend/SdlInput.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace rp;

namespace {

using Keys = std::set<Key>;

// SDL's virtual game controller, plugged into the game's SDL input.
struct Pad : ::testing::Test {
    std::vector<std::string> lines;
    // The callback answers with a fixed size, so the tests need no window.
    SdlInput input{[] { return glm::vec2(540, 960); }};
    // -1 means nothing is plugged in. A test that unplugs the pad itself must put this back to -1,
    // or TearDown would detach it a second time.
    int device = -1;

    void SetUp() override {
        // Set before the pad is plugged in, so that the line for this first pad is caught as well.
        input.gamepad.log = [this](const std::string& l) { lines.push_back(l); };
        device = plug("Test Pad");
        // The input takes in the new device while pumping, so one frame has to pass before the
        // count is right.
        frame();
        ASSERT_EQ(input.gamepad.connected(), 1);
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
    }
    // Returns the device index, or -1 on failure. The tests number the joystick's buttons and axes
    // with the SDL_CONTROLLER_ constants, so the counts given here must cover them all.
    static int plug(const char* name) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        return SDL_JoystickAttachVirtualEx(&d);
    }
    // SDL finds only joysticks that are already open this way, so a freshly plugged pad needs a
    // frame() before its buttons can be set.
    static SDL_Joystick* joystick(int index) {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    void button(int b, bool down) { ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick(device), b, down), 0); }
    // Travel runs from -1 to 1 and is cut to a whole number: 0.4 becomes 13106 of 32767.
    void stick(int axis, float travel) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick(device), axis, Sint16(travel * 32767)), 0);
    }
    InputFrame frame() {
        input.pump();
        InputFrame f;
        input.poll(f);
        return f;
    }
    static Keys keys(const std::array<bool, kKeyCount>& flags) {
        Keys out;
        for (int k = 0; k < kKeyCount; ++k)
            if (flags[k]) out.insert(Key(k));
        return out;
    }
};

}  // namespace

TEST_F(Pad, EachButtonIsTheKeysOfItsMoveAndItsMenuUse) {
    struct Case {
        int button;
        Keys keys;
    };
    const std::vector<Case> cases = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {Key::Up}},        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Key::Down}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key::Left}},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Key::Right}},
        {SDL_CONTROLLER_BUTTON_A, {Key::Up, Key::Return}},  // jump; in a menu, press the focus
        {SDL_CONTROLLER_BUTTON_B, {Key::Down, Key::Back}},  // slide; in a menu, go back
        {SDL_CONTROLLER_BUTTON_X, {Key::Space}},            // throw
        {SDL_CONTROLLER_BUTTON_START, {Key::Escape}},       // pause
        {SDL_CONTROLLER_BUTTON_BACK, {Key::Back}},         {SDL_CONTROLLER_BUTTON_Y, {}},
    };
    // One pad serves all the cases in turn, so each must end with its button let go, or its keys
    // would still be held in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(c.button)));
        button(c.button, true);
        InputFrame down = frame();
        EXPECT_EQ(keys(down.pressed), c.keys);
        EXPECT_EQ(keys(down.held), c.keys);
        EXPECT_EQ(keys(frame().pressed), Keys{}) << "one press per push";
        button(c.button, false);
        InputFrame up = frame();
        EXPECT_EQ(keys(up.released), c.keys);
        EXPECT_EQ(keys(up.held), Keys{});
    }
}

TEST_F(Pad, TheStickPressesAnArrowPastHalfWayAndLetsGoBelowAThird) {
    struct Step {
        int axis;
        float travel;
        Keys held;
    };
    const std::vector<Step> steps = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, {}},  // inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, {Key::Right}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, {Key::Right}},  // held on past the press point
        {SDL_CONTROLLER_AXIS_LEFTX, 0.2f, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -0.7f, {Key::Left}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.0f, {}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0.7f, {Key::Down}},  // the stick's y points down
        {SDL_CONTROLLER_AXIS_LEFTY, -0.7f, {Key::Up}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0.0f, {}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, {}},  // the right stick moves nothing
    };
    // The order of the steps matters: 0.4 holds nothing when the stick comes from rest, yet keeps
    // Right held when it comes back from 0.6.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        stick(steps[i].axis, steps[i].travel);
        EXPECT_EQ(keys(frame().held), steps[i].held);
    }
}

TEST_F(Pad, APadAndTheKeyboardHoldingOneKeyLetGoOnlyTogether) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_DOWN;
    // No key up ever follows, so the keyboard's hold lasts to the end of the test.
    input.handle(e);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    frame();
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    InputFrame f = frame();
    EXPECT_TRUE(f.held[int(Key::Down)]);
    EXPECT_FALSE(f.released[int(Key::Down)]);
}

TEST_F(Pad, ControllersComeAndGoWhileTheGameRunsWithOneLineEach) {
    const int second = plug("Second Pad");
    frame();
    EXPECT_EQ(input.gamepad.connected(), 2);
    // button() works on the first pad, so the second is set through its own index.
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick(second), SDL_CONTROLLER_BUTTON_X, 1), 0);
    EXPECT_TRUE(frame().held[int(Key::Space)]);

    // Pulled out with X held down: the throw key lets go.
    SDL_JoystickDetachVirtual(second);
    InputFrame f = frame();
    EXPECT_FALSE(f.held[int(Key::Space)]);
    EXPECT_EQ(input.gamepad.connected(), 1);

    // The later device was detached first, because indices behind a removed one move down and this
    // index would then be wrong.
    SDL_JoystickDetachVirtual(device);
    device = -1;
    frame();
    // Nothing changes in this second frame, so the list below also shows that a disconnect is
    // logged once.
    frame();
    EXPECT_EQ(input.gamepad.connected(), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"gamepad connected: Test Pad", "gamepad connected: Second Pad",
                                               "gamepad disconnected: Second Pad",
                                               "gamepad disconnected: Test Pad"}));
}

TEST_F(Pad, ThePadsKeysReachTheGameThroughItsInput) {
    World world{1};
    // The empty deleter makes this a borrowed pointer: the fixture owns the input, and deleting it
    // here would destroy it twice.
    std::shared_ptr<SdlInput> shared(&input, [](SdlInput*) {});
    world.system<Input>().setBackend(shared);
    button(SDL_CONTROLLER_BUTTON_START, true);
    // Pumped without frame(), whose poll would use up the press before the world's step could see
    // it.
    input.pump();
    world.step(1.0f / 60);
    EXPECT_TRUE(world.system<Input>().keyDown(Key::Escape));
    world.system<Input>().setBackend(nullptr);
}
