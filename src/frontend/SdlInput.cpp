#include "frontend/SdlInput.h"

#include <SDL.h>

#include <optional>
#include <utility>


namespace rp {

namespace {

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_w: return Key::W;
        case SDLK_s: return Key::S;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // Android's back button
        case SDLK_RETURN: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_q: return Key::Q;
        case SDLK_e: return Key::E;
        default: return std::nullopt;
    }
}

int slot(Key k) { return static_cast<int>(k); }

}  // namespace

SdlInput::SdlInput(std::function<glm::vec2()> windowSize) : windowSize_(std::move(windowSize)) {}

bool SdlInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return open_;
}

glm::vec2 SdlInput::fromWindow(float x, float y) const {
    return {x, windowSize_().y - y};
}

void SdlInput::handle(const SDL_Event& e) {
    if (gamepad.handle(e)) return;
    switch (e.type) {
        case SDL_QUIT: open_ = false; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            auto k = keyOf(e.key.keysym.sym);
            if (!k) break;
            const bool down = e.type == SDL_KEYDOWN;
            held_[slot(*k)] = down;
            (down ? pressed_ : released_)[slot(*k)] = true;
            break;
        }
        // Touches also arrive as synthetic mouse events; the finger events are enough.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                press(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), false, 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && finger_.down && !finger_.fromTouch)
                move(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_.fromTouch)
                release(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 size = windowSize_();
            const glm::vec2 p = fromWindow(e.tfinger.x * size.x, e.tfinger.y * size.y);
            const auto id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                press(p, true, id);
            } else if (finger_.down && finger_.fromTouch && finger_.touchId == id) {
                if (e.type == SDL_FINGERMOTION) move(p);
                else release(p);
            }
            break;
        }
        default: break;
    }
}

void SdlInput::press(glm::vec2 p, bool fromTouch, long long touchId) {
    if (finger_.down) return;  // only the first finger counts
    finger_ = Finger{true, true, false, fromTouch, touchId, p, p, p};
}

void SdlInput::move(glm::vec2 p) {
    if (!finger_.endPending) finger_.at = p;
}

void SdlInput::release(glm::vec2 p) {
    if (finger_.endPending) return;
    finger_.at = p;
    finger_.endPending = true;
    taps_.push_back(p);
}

void SdlInput::poll(InputFrame& out) {
    out.screenSize = windowSize_();
    out.held = held_;
    out.pressed = pressed_;
    out.released = released_;
    pressed_ = {};
    released_ = {};
    gamepad.poll(out);
    std::vector<glm::vec2> taps;
    taps.swap(taps_);
    if (onTap)
        for (glm::vec2 p : taps) onTap(p);

    if (!finger_.down) return;
    Touch t;
    t.fingerId = nextFingerId_;
    if (finger_.beganPending) {
        finger_.beganPending = false;
        t.phase = TouchPhase::Began;
        t.position = finger_.downAt;
    } else {
        t.phase = finger_.endPending ? TouchPhase::Ended
                  : finger_.at != finger_.reported ? TouchPhase::Moved
                                                    : TouchPhase::Stationary;
        t.position = finger_.at;
        t.deltaPosition = finger_.at - finger_.reported;
    }
    finger_.reported = t.position;
    if (t.phase == TouchPhase::Ended) {
        finger_.down = false;
        ++nextFingerId_;
    }
    if (!suppressTouches) out.touches.push_back(t);
}

}  // namespace rp
