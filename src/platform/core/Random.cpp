#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace rp {

int Random::range(int a, int b) {
    if (b <= a) return a;
    if (!ints_.empty()) {
        int v = ints_.front();
        ints_.pop_front();
        return std::clamp(v, a, b - 1);
    }
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float Random::range(float a, float b) {
    if (b < a) std::swap(a, b);
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        return std::clamp(v, a, b);
    }
    if (a == b) return a;
    // uniform_real_distribution excludes b; nextafter makes the upper bound reachable.
    // Rounding inside the distribution can still land one step past b: clamp it back.
    float v = std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(engine_);
    return std::min(v, b);
}

}  // namespace rp
