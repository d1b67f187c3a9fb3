#pragma once
#include <array>
#include <functional>
#include <memory>

#include "platform/input/InputFrame.h"

namespace rp {

// A stand-in plays until the person takes over: every frame reads the person's input
// (the window), and until they press a key or put a finger down the stand-in's input
// (a demo bot's script) is what the game sees. From the first key or touch on, the
// person's input is passed through and the stand-in is no longer read. The screen size
// and a lost focus always come from the person's side, since they describe the window.
class HandOverInput : public InputBackend {
public:
    HandOverInput(std::shared_ptr<InputBackend> standIn, std::shared_ptr<InputBackend> person)
        : standIn_(std::move(standIn)), person_(std::move(person)) {}

    void poll(InputFrame& out) override;
    bool handedOver() const { return handedOver_; }
    // Called once, on the frame the person takes over.
    std::function<void()> onHandOver;

private:
    bool acts(const InputFrame& person);

    std::shared_ptr<InputBackend> standIn_;
    std::shared_ptr<InputBackend> person_;
    bool handedOver_ = false;
    std::array<bool, kKeyCount> personHeld_{};
};

}  // namespace rp
