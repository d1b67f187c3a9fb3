#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "frontend/SdlGamepad.h"
#include "platform/input/InputFrame.h"

union SDL_Event;

namespace rp {

// The window's input: arrow keys, Space, Escape, Return and WASD, game controllers
// (SdlGamepad), and the first finger (a touch, or the mouse with its left button held)
// as the game's one touch. Events are gathered as they arrive and handed over when the
// frame latches its input, so a press and release within one frame are both seen and a
// tap reports Began on one frame and Ended on the next. Touches are reported in the
// game's letterboxed rect (see Letterbox.h), in pixels with y up, and the screen the
// game sees is that rect; a finger that goes down on the black bars is not a touch.
//
// The window's own events: losing the focus or being minimised is reported as
// InputFrame::focusLost on the next frame; F11 and Alt+Enter ask for fullscreen and
// back (onFullscreenKey) and are not game keys.
class SdlInput : public InputBackend {
public:
    // `windowSize` reads the window's size in the units of its mouse events.
    explicit SdlInput(std::function<glm::vec2()> windowSize);

    // Handles every pending SDL event; false once the window has been closed.
    bool pump();
    // Sleeps until an event arrives or `ms` milliseconds pass, and handles it.
    void waitForEvent(int ms);
    // Minimised (or hidden) since the last minimise event, until it is restored.
    bool minimised() const { return minimised_; }
    // F11 or Alt+Enter was pressed.
    std::function<void()> onFullscreenKey;
    // The window was uncovered, shown or resized: what it showed may be gone.
    std::function<void()> onExposed;
    // The game's rect in window units (y up) for the window's current size.
    glm::ivec4 gameRect() const;
    // Called with the release point (window pixels, y up) of every tap or click, for
    // the buttons and the ad overlay. Taps are handed over when the frame latches its
    // input, so a button's operations run inside the frame, next to the touch.
    std::function<void(glm::vec2)> onTap;
    // While true (an ad covers the screen) the finger is not reported to the game.
    bool suppressTouches = false;
    // Game controllers, read in the same pump; their keys join the keyboard's.
    SdlGamepad gamepad;

    void poll(InputFrame& out) override;

    // Used by pump(); public so a test can feed synthetic events.
    void handle(const SDL_Event& e);

private:
    struct Finger {
        bool down = false;  // pressed and not yet reported as ended
        bool beganPending = false;
        bool endPending = false;
        bool fromTouch = false;
        long long touchId = 0;
        glm::vec2 downAt{0.0f};
        glm::vec2 at{0.0f};
        glm::vec2 reported{0.0f};
    };
    void press(glm::vec2 p, bool fromTouch, long long touchId);
    void move(glm::vec2 p);
    void release(glm::vec2 p);
    glm::vec2 fromWindow(float x, float y) const;
    void windowEvent(const SDL_Event& e);
    bool fullscreenKey(const SDL_Event& e) const;

    std::function<glm::vec2()> windowSize_;
    Finger finger_;
    std::vector<glm::vec2> taps_;
    int nextFingerId_ = 0;
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> pressed_{};
    std::array<bool, kKeyCount> released_{};
    bool open_ = true;
    bool focusLost_ = false;
    bool minimised_ = false;
};

}  // namespace rp
