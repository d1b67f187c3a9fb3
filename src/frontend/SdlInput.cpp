/*
 * Gathers window, keyboard, mouse, touch and controller events as they arrive and hands them over
 * once per frame. handle() sorts the events into held keys, key edges, waiting taps and a single
 * finger, and poll() copies these into the frame and clears what is reported once. The finger is a
 * small state machine: it stays down after its release until poll() has reported both the
 * beginning and the end. Positions are converted to the game's rect before they are stored.
 */
#include "frontend/SdlInput.h"

#include <SDL.h>

#include <optional>
#include <utility>

#include "frontend/Letterbox.h"

namespace rp {

namespace {

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android's back button
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_q:
            return Key::Q;
        case SDLK_e:
            return Key::E;
        default:
            return std::nullopt;
    }
}

int slot(Key k) {
    return static_cast<int>(k);
}

}  // namespace

SdlInput::SdlInput(std::function<glm::vec2()> windowSize) : windowSize_(std::move(windowSize)) {}

bool SdlInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return open_;
}

void SdlInput::waitForEvent(int ms) {
    SDL_Event e;
    // At most one event is taken here; others that arrived with it stay in SDL's queue for pump().
    if (SDL_WaitEventTimeout(&e, ms)) handle(e);
}

glm::ivec4 SdlInput::gameRect() const {
    return letterbox(glm::ivec2(glm::round(windowSize_())));
}

glm::vec2 SdlInput::fromWindow(float x, float y) const {
    // SDL counts y down from the top, so in a window 720 high a y of 100 becomes 620 before it is
    // taken into the rect.
    return intoLetterbox({x, windowSize_().y - y}, gameRect());
}

void SdlInput::windowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (onExposed) onExposed();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            focusLost_ = true;
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            if (onExposed) onExposed();
            break;
        default:
            break;
    }
}

bool SdlInput::fullscreenKey(const SDL_Event& e) const {
    const SDL_Keycode k = e.key.keysym.sym;
    // Plain Enter falls through to the game as Return; with either Alt held it is taken here.
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

void SdlInput::handle(const SDL_Event& e) {
    // Controllers get the first look, and an event they take goes no further.
    if (gamepad.handle(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would otherwise set pressed again and again while a key is held down.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (fullscreenKey(e)) {
                if (down && onFullscreenKey) onFullscreenKey();
                break;
            }
            auto k = keyOf(e.key.keysym.sym);
            if (!k) break;
            // The release of a key the game never saw go down (Alt let go before Enter).
            if (!down && !held_[slot(*k)]) break;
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
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !finger_.fromTouch)
                release(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 size = windowSize_();
            // Finger positions come as fractions of the window, from 0 to 1, so they are scaled to
            // window units first.
            const glm::vec2 p = fromWindow(e.tfinger.x * size.x, e.tfinger.y * size.y);
            const auto id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // The id ties later motion and release to the finger that began the touch; other
                // fingers fail the test below.
                press(p, true, id);
            } else if (finger_.down && finger_.fromTouch && finger_.touchId == id) {
                if (e.type == SDL_FINGERMOTION)
                    move(p);
                else
                    release(p);
            }
            break;
        }
        default:
            break;
    }
}

void SdlInput::press(glm::vec2 p, bool fromTouch, long long touchId) {
    // down lasts until Ended has been reported, so a second press that comes before that is
    // dropped too.
    if (finger_.down) return;  // only the first finger counts
    const glm::ivec4 rect = gameRect();
    if (p.x < 0 || p.y < 0 || p.x > rect.z || p.y > rect.w) return;  // on the black bars
    // All three positions start at the press point, which makes the first delta count from there.
    finger_ = Finger{true, true, false, fromTouch, touchId, p, p, p};
}

void SdlInput::move(glm::vec2 p) {
    // Once released, the end point is fixed and later motion cannot shift it.
    if (!finger_.endPending) finger_.at = p;
}

void SdlInput::release(glm::vec2 p) {
    if (!finger_.down || finger_.endPending) return;  // a release of a press never seen
    finger_.at = p;
    // down is left true here; poll() clears it when it reports the end.
    finger_.endPending = true;
    taps_.push_back(p);
}

void SdlInput::poll(InputFrame& out) {
    const glm::ivec4 rect = gameRect();
    out.screenSize = {rect.z, rect.w};
    out.focusLost = std::exchange(focusLost_, false);
    // The keyboard overwrites the frame's keys, so it must come before the gamepad, which merges
    // its own into them.
    out.held = held_;
    out.pressed = pressed_;
    out.released = released_;
    pressed_ = {};
    released_ = {};
    gamepad.poll(out);
    std::vector<glm::vec2> taps;
    // The list is emptied before the callbacks run, so a tap added by one of them waits for the
    // next poll instead of disturbing the loop.
    taps.swap(taps_);
    if (onTap)
        for (glm::vec2 p : taps) onTap(p);

    if (!finger_.down) return;
    Touch t;
    t.fingerId = nextFingerId_;
    // Began goes out alone, even when the release is already waiting. A press at 10,10 released at
    // 14,10 before the first poll gives Began at 10,10, then Ended at 14,10 on the next with a
    // delta of 4,0.
    if (finger_.beganPending) {
        finger_.beganPending = false;
        t.phase = TouchPhase::Began;
        t.position = finger_.downAt;
    } else {
        t.phase = finger_.endPending               ? TouchPhase::Ended
                  : finger_.at != finger_.reported ? TouchPhase::Moved
                                                   : TouchPhase::Stationary;
        t.position = finger_.at;
        t.deltaPosition = finger_.at - finger_.reported;
    }
    finger_.reported = t.position;
    if (t.phase == TouchPhase::Ended) {
        finger_.down = false;
        // The next touch gets a new number, whichever device it comes from.
        ++nextFingerId_;
    }
    // Suppression drops just the report: the phases above still advance, so a finger lifted
    // meanwhile does not linger as down.
    if (!suppressTouches) out.touches.push_back(t);
}

}  // namespace rp
