#include "platform/input/HandOverInput.h"

#include <algorithm>

namespace rp {

namespace {
bool acts(const InputFrame& f) {
    return !f.touches.empty() || std::any_of(f.pressed.begin(), f.pressed.end(), [](bool p) { return p; });
}
}  // namespace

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
