#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/input/InputFrame.h"

union SDL_Event;
// NOLINTNEXTLINE(bugprone-reserved-identifier): SDL's own name for the struct
typedef struct _SDL_GameController SDL_GameController;

namespace rp {

// Game controllers through SDL's game controller API, as keys of the game: the d-pad
// and the left stick are the arrows, A jumps (Up) and activates a menu's focus
// (Return), B slides (Down) and goes back (Back), X throws (Space), Start pauses
// (Escape) and the Back button goes back. Every controller plugged in is opened, also
// while the game runs, and closed when it is pulled out, with one log line each.
//
// The stick presses its arrow past kStickPress of its travel and lets go only below
// kStickRelease, so a thumb resting near the edge does not flicker between lanes.
class SdlGamepad {
public:
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;

    // Starts SDL's game controller subsystem; controllers already plugged in arrive as
    // added-device events on the next pump.
    explicit SdlGamepad(std::function<void(const std::string&)> log = {});
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Where the plugged and pulled lines go.
    std::function<void(const std::string&)> log;

    // Takes the controller events; false for any other event.
    bool handle(const SDL_Event& e);
    // Adds the controllers' keys to a frame: held while any controller holds them, with
    // every press and release since the last call.
    void poll(InputFrame& out);
    int connected() const { return static_cast<int>(pads_.size()); }

private:
    using Keys = std::array<bool, kKeyCount>;
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::string name;
        std::array<bool, 32> buttons{};  // by SDL's button number
        Keys stick{};                    // held through the left stick
    };
    void added(int deviceIndex);
    void removed(int instanceId);
    void axis(Pad& pad, int axis, int value);
    // Notes the edges of whatever changed in the keys held across all controllers.
    void update();
    void write(const std::string& line) const;

    std::map<int, Pad> pads_;  // by joystick instance id
    Keys held_{}, pressed_{}, released_{};
    bool started_ = false;
};

}  // namespace rp
