#include "platform/input/Input.h"

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace rp {

void Input::latch() {
    std::array<bool, kKeyCount> before = frame_.held;
    InputFrame next;
    next.screenSize = frame_.screenSize;
    if (backend_) backend_->poll(next);
    // A backend that only reports held keys still gets its edges.
    for (int k = 0; k < kKeyCount; ++k) {
        next.pressed[k] = next.pressed[k] || (next.held[k] && !before[k]);
        next.released[k] = next.released[k] || (!next.held[k] && before[k]);
    }
    frame_ = std::move(next);
    taken_ = {};
}

Touch Input::touch(int i) const {
    return at(frame_.touches, i);
}

float Input::axis(const std::string& name) const {
    auto pair = [&](Key neg1, Key neg2, Key pos1, Key pos2) {
        float v = 0.0f;
        if (key(neg1) || key(neg2)) v -= 1.0f;
        if (key(pos1) || key(pos2)) v += 1.0f;
        return v;
    };
    if (name == "Horizontal") return pair(Key::Left, Key::A, Key::Right, Key::D);
    if (name == "Vertical") return pair(Key::Down, Key::S, Key::Up, Key::W);
    // Reads of an unknown axis are a content slip, not a reason to stop the frame.
    if (unknownAxes_.insert(name).second)
        world_.log().write(std::string(Log::errorPrefix) + "Input.axis: no axis named " + name);
    return 0.0f;
}

}  // namespace rp
