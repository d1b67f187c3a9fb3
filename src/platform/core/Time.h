#pragma once
#include <cstdint>

namespace rp {

struct Time {
    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float timeScale = 1.0f;          // 0 freezes scaled time
    double time = 0.0;               // scaled seconds since the world began
    double realTime = 0.0;           // real seconds since the world began
    uint64_t frameCount = 0;

    void advance(float realDelta) {
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        time += deltaTime;
        realTime += realDelta;
        ++frameCount;
    }
};

}  // namespace rp
