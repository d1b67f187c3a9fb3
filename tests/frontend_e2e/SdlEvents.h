#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

namespace rp {
class Button;
}

namespace e2e {

// Where the game sits in the window: the window's size and the game's viewport inside it
// (bottom-left corner and size in window pixels, y up), the letterbox bars around it.
struct GameArea {
    glm::vec2 window{0.0f};
    glm::vec4 viewport{0.0f};

    glm::vec2 size() const { return {viewport.z, viewport.w}; }
    // A point of the game (pixels of its viewport, y up) in SDL's window coordinates
    // (y down from the top-left corner).
    glm::ivec2 toWindow(glm::vec2 game) const;
    // The middle of a button as the player sees it, in the game's pixels (y up).
    glm::vec2 centreOf(const rp::Button& button) const;
};

// Real SDL events, as a player's hands make them, queued with SDL_PushEvent for the
// window's next pump. Events may be put off by whole frames: a click presses on one
// frame and lets go on the next, as a finger does.
class SdlEvents {
public:
    void key(SDL_Keycode key, bool down);
    // Down on this frame, up on the next.
    void tapKey(SDL_Keycode key);
    void mouseDown(glm::ivec2 at);
    void mouseMove(glm::ivec2 to, glm::ivec2 from);
    void mouseUp(glm::ivec2 at);
    // Press on this frame, let go on the next at the same spot.
    void click(glm::ivec2 at);
    void window(SDL_WindowEventID event);

    // Pushes what was put off to the frame now starting; call once per frame.
    void nextFrame();

private:
    void push(SDL_Event e, int framesLater = 0);

    struct Later {
        int frames;
        SDL_Event event;
    };
    std::vector<Later> later_;
};

}  // namespace e2e
