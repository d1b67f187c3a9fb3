#include "platform/input/HandOverInput.h"

namespace rp {

// A touch, or a key that went down: a backend may report only held keys.
bool HandOverInput::acts(const InputFrame& f) {
    bool pressed = !f.touches.empty();
    for (int k = 0; k < kKeyCount; ++k) pressed = pressed || f.pressed[k] || (f.held[k] && !personHeld_[k]);
    personHeld_ = f.held;
    return pressed;
}

void HandOverInput::poll(InputFrame& out) {
    InputFrame person;
    person.screenSize = out.screenSize;
    person_->poll(person);
    if (!handedOver_ && acts(person)) {
        handedOver_ = true;
        if (onHandOver) onHandOver();
    }
    if (handedOver_) {
        out = std::move(person);
        return;
    }
    InputFrame standIn;
    standIn.screenSize = person.screenSize;
    standIn_->poll(standIn);
    standIn.screenSize = person.screenSize;
    standIn.focusLost = person.focusLost;
    out = std::move(standIn);
}

}  // namespace rp
