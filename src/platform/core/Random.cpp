#include "platform/core/Random.h"

#include <algorithm>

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
    return std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(engine_);
}

}  // namespace rp
