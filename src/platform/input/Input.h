#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/core/System.h"
#include "platform/input/InputFrame.h"

namespace rp {

class World;

// This frame's touches and keys, latched once at the start of the frame from the
// backend, so every behaviour sees the same input for the whole frame.
class Input : public System {
public:
    SystemOrder order() const override { return SystemOrder::Input; }
    explicit Input(World& world) : world_(world) {}

    void setBackend(std::shared_ptr<InputBackend> backend) { backend_ = std::move(backend); }
    InputBackend* backend() const { return backend_.get(); }
    void onInput(World&) override { latch(); }
    void latch();

    int touchCount() const { return static_cast<int>(frame_.touches.size()); }
    // Throws MissingReference past the last touch, like any checked list read.
    Touch touch(int i) const;

    bool keyDown(Key k) const { return frame_.pressed[index(k)] && !taken_[index(k)]; }
    bool keyUp(Key k) const { return frame_.released[index(k)] && !taken_[index(k)]; }
    bool key(Key k) const { return frame_.held[index(k)] && !taken_[index(k)]; }

    // The interface takes a key for this frame (a menu walked with the arrows over the
    // level): the game reads it as up until the next latch. The next frame's edges still
    // count from what was really held, so a key held on past a closing menu is no press.
    void take(Key k) { taken_[index(k)] = true; }
    // This frame as the backend reported it, taken keys included.
    const InputFrame& frame() const { return frame_; }

    // "Horizontal" (Left/A -1, Right/D +1) and "Vertical" (Down/S -1, Up/W +1), raw.
    float axis(const std::string& name) const;

    // True for the one frame after the window lost focus or was minimised.
    bool focusLost() const { return frame_.focusLost; }

    glm::vec2 screenSize() const { return frame_.screenSize; }
    void setScreenSize(glm::vec2 size) { frame_.screenSize = size; }

    static constexpr int index(Key k) { return static_cast<int>(k); }

private:
    World& world_;
    std::shared_ptr<InputBackend> backend_;
    InputFrame frame_;
    std::array<bool, kKeyCount> taken_{};
    mutable std::set<std::string> unknownAxes_;
};

}  // namespace rp
