/*
 * Turns controller events into the game's keys. Each event changes the state of one pad, then
 * update() merges the pads into one set of held keys and records what went down or up against the
 * previous set. Those edges pile up until poll() merges them into a frame and clears them, while
 * the held keys carry over. Pads are keyed by joystick instance id, which stays the same while
 * other controllers come and go.
 */
#include "frontend/SdlGamepad.h"

#include <SDL.h>

#include <cmath>
#include <optional>
#include <utility>

namespace rp {

namespace {

int slot(Key k) {
    return static_cast<int>(k);
}

// A button may stand for two keys: A and B are moves in play and buttons in menus.
struct ButtonKeys {
    int button;
    Key key;
    std::optional<Key> also;
};
// A button with two keys sets both at once, and several buttons may share a key: Up comes from the
// d-pad and from A, and is let go when neither holds it.
constexpr ButtonKeys kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up, {}},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down, {}},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left, {}}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right, {}},
    {SDL_CONTROLLER_BUTTON_A, Key::Up, Key::Return},  {SDL_CONTROLLER_BUTTON_B, Key::Down, Key::Back},
    {SDL_CONTROLLER_BUTTON_X, Key::Space, {}},        {SDL_CONTROLLER_BUTTON_START, Key::Escape, {}},
    {SDL_CONTROLLER_BUTTON_BACK, Key::Back, {}},
};

// One half of a stick axis: pressed past the press threshold, held until the release one.
bool stickHalf(bool wasHeld, float value) {
    // A value of 0.4 lies between the two thresholds, so it keeps a held key held but does not
    // press a free one.
    return wasHeld ? value > SdlGamepad::kStickRelease : value > SdlGamepad::kStickPress;
}

}  // namespace

SdlGamepad::SdlGamepad(std::function<void(const std::string&)> logTo) : log(std::move(logTo)) {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) write(std::string("error: gamepad: no game controller support (") + SDL_GetError() + ")");
}

SdlGamepad::~SdlGamepad() {
    // After an SDL_Quit elsewhere the controllers are already closed and freed.
    if (!started_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Controllers are closed before the subsystem they belong to is shut down.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::write(const std::string& line) const {
    if (log) log(line);
}

bool SdlGamepad::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Events from a pad that was not opened, or with a button number past the array,
            // change nothing but still count as handled.
            if (auto it = pads_.find(e.cbutton.which);
                it != pads_.end() && e.cbutton.button < it->second.buttons.size()) {
                it->second.buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
                update();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (auto it = pads_.find(e.caxis.which); it != pads_.end())
                axis(it->second, e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

void SdlGamepad::added(int deviceIndex) {
    // The added event carries a device index, whereas the removed, button and axis events carry an
    // instance id, so the index is translated before it is used as a key.
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pads_.count(id)) return;  // one added event per controller, but be sure
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        write(std::string("error: gamepad: cannot open controller ") + std::to_string(deviceIndex) + " (" +
              SDL_GetError() + ")");
        return;
    }
    const char* name = SDL_GameControllerName(c);
    Pad& pad = pads_[id];
    pad.controller = c;
    pad.name = name ? name : "controller";
    write("gamepad connected: " + pad.name);
}

void SdlGamepad::removed(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    write("gamepad disconnected: " + it->second.name);
    SDL_GameControllerClose(it->second.controller);
    // Whatever it held is let go.
    pads_.erase(it);
    // With the pad gone from the map, the merge no longer sees its keys, and those no other pad
    // holds are recorded as released.
    update();
}

void SdlGamepad::axis(Pad& pad, int a, int raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    auto halves = [&](Key negative, Key positive) {
        // Both halves are judged on every motion, so a stick thrown from -1 to 1 in one event lets
        // go of Left and presses Right.
        pad.stick[slot(negative)] = stickHalf(pad.stick[slot(negative)], -v);
        pad.stick[slot(positive)] = stickHalf(pad.stick[slot(positive)], v);
    };
    if (a == SDL_CONTROLLER_AXIS_LEFTX)
        halves(Key::Left, Key::Right);
    else if (a == SDL_CONTROLLER_AXIS_LEFTY)
        halves(Key::Up, Key::Down);  // SDL's y points down
    else
        return;
    update();
}

void SdlGamepad::update() {
    // The set is rebuilt from all pads instead of being patched, so a key held by two sources
    // needs both to let go.
    Keys now{};
    for (auto& [id, pad] : pads_) {
        for (int k = 0; k < kKeyCount; ++k) now[k] = now[k] || pad.stick[k];
        for (const ButtonKeys& m : kButtons) {
            if (!pad.buttons[size_t(m.button)]) continue;
            now[slot(m.key)] = true;
            if (m.also) now[slot(*m.also)] = true;
        }
    }
    for (int k = 0; k < kKeyCount; ++k) {
        // Edges are added, not overwritten: a press and release between two polls leave both flags
        // set although held_ ends up false.
        if (now[k] && !held_[k]) pressed_[k] = true;
        if (!now[k] && held_[k]) released_[k] = true;
    }
    held_ = now;
}

void SdlGamepad::poll(InputFrame& out) {
    for (int k = 0; k < kKeyCount; ++k) {
        // held is merged first because the release below is tested against the merged value.
        out.held[k] = out.held[k] || held_[k];
        out.pressed[k] = out.pressed[k] || pressed_[k];
        // A key another source still holds is not let go.
        out.released[k] = (out.released[k] || released_[k]) && !out.held[k];
    }
    pressed_ = {};
    released_ = {};
}

}  // namespace rp
