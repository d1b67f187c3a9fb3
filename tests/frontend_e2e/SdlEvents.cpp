/*
 * Turns game positions and keys into SDL events and puts them on SDL's queue. Each event is built
 * in full when asked for, then either pushed at once or held with a countdown that nextFrame()
 * runs down. A button's centre is in game pixels, so it has to pass through toWindow() before it
 * can serve as a mouse position.
 */
#include "SdlEvents.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectPlacement.h"

namespace e2e {

namespace {

// The window the game draws into: the one whose GL context is current on this thread.
Uint32 gameWindowId() {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    // Without a current GL context the events carry window id 0.
    return w ? SDL_GetWindowID(w) : 0;
}

}  // namespace

glm::ivec2 GameArea::toWindow(glm::vec2 game) const {
    const glm::vec2 inWindow = glm::vec2(viewport.x, viewport.y) + game;
    // The flip needs the whole window's height, not the viewport's: in a window 100 high with the
    // viewport starting at 10, game y 20 is 30 from the bottom and so 70 from the top.
    return {static_cast<int>(std::lround(inWindow.x)), static_cast<int>(std::lround(window.y - inWindow.y))};
}

glm::vec2 GameArea::centreOf(const rp::Button& button) const {
    const auto* rect = button.object().get<rp::RectPlacement>();
    if (!rect) throw std::runtime_error("button " + button.object().name + " has no placement");
    const glm::vec4 r = rect->screenRect(size());
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

void SdlEvents::push(SDL_Event e, int framesLater) {
    if (framesLater > 0) {
        later_.push_back({framesLater, e});
        return;
    }
    // Stamped on sending, so a put-off event carries the time of the frame it arrives in.
    e.common.timestamp = SDL_GetTicks();
    // Only a negative result throws; SDL answers 0 when an event filter drops the event.
    if (SDL_PushEvent(&e) < 0) throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
}

namespace {

SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = gameWindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}

}  // namespace

void SdlEvents::key(SDL_Keycode key, bool down) {
    push(keyEvent(key, down));
}

void SdlEvents::tapKey(SDL_Keycode key) {
    push(keyEvent(key, true));
    push(keyEvent(key, false), 1);
}

namespace {

SDL_Event button(bool down, glm::ivec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = gameWindowId();
    e.button.which = 0;  // the mouse, not a touch posing as one
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    return e;
}

}  // namespace

void SdlEvents::mouseDown(glm::ivec2 at) {
    push(button(true, at));
}

void SdlEvents::mouseUp(glm::ivec2 at) {
    push(button(false, at));
}

void SdlEvents::mouseMove(glm::ivec2 to, glm::ivec2 from) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = gameWindowId();
    e.motion.which = 0;
    // The left button is reported as held, so this is a drag and not a hover.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = to.x;
    e.motion.y = to.y;
    e.motion.xrel = to.x - from.x;
    e.motion.yrel = to.y - from.y;
    push(e);
}

void SdlEvents::click(glm::ivec2 at) {
    push(button(true, at));
    push(button(false, at), 1);
}

void SdlEvents::window(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = gameWindowId();
    e.window.event = static_cast<Uint8>(event);
    push(e);
}

void SdlEvents::nextFrame() {
    std::vector<Later> still;
    for (Later& l : later_) {
        // An event put off by 1 goes out on the very next call. This push has no delay, so it
        // leaves later_ alone while the loop walks it.
        if (--l.frames <= 0)
            push(l.event);
        else
            still.push_back(l);
    }
    later_.swap(still);
}

}  // namespace e2e
