#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace rp {

// Back is a gamepad's B (or its Back button): it closes menus and dialogs like Escape,
// but never pauses play, where the same B also presses Down.
enum class Key { Left, Right, Up, Down, Space, A, D, W, S, Escape, Return, Tab, Q, E, Back };
inline constexpr int kKeyCount = 15;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are pixels with y up (origin at the
// bottom left), as the game's swipe arithmetic expects.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// What a backend reports for one frame. A backend may fill only `held`; the edges are
// then derived from the previous frame. `pressed`/`released` keep a press and release
// that both happened within one frame.
struct InputFrame {
    std::vector<Touch> touches;  // in the order the fingers went down
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> pressed{};
    std::array<bool, kKeyCount> released{};
    glm::vec2 screenSize{1080.0f, 1920.0f};  // preset to the current size
    // The window lost the keyboard focus or was minimised since the last frame: a game
    // in play pauses itself, since the player is no longer looking.
    bool focusLost = false;
};

// Where input comes from: the SDL window, or a script in tests and the autoplay bot.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void poll(InputFrame& out) = 0;
};

}  // namespace rp
