#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/input/InputFrame.h"

namespace rp {

// One input frame as compact JSON, for recorded runs. Only what differs from an idle
// frame is written: "h", "p", "r" the held, pressed and released keys as bit masks (bit
// i is Key i), "t" the touches as [finger, phase, x, y, dx, dy], "s" the screen size
// [w, h] when it differs from `previous`'s, "f" 1 when the focus was lost. Floats are
// written so that they read back to the same bits.
nlohmann::json frameToJson(const InputFrame& frame, const InputFrame& previous);

// The frame written by frameToJson against the same `previous`. Throws
// std::invalid_argument when the value is not such a frame.
InputFrame frameFromJson(const nlohmann::json& value, const InputFrame& previous);

bool sameFrame(const InputFrame& a, const InputFrame& b);

// A run of equal frames, as recorded runs keep their input.
struct FrameRun {
    uint64_t count = 0;
    InputFrame frame;
};

}  // namespace rp
