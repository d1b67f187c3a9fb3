#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace rp {

uint64_t Random::below(uint64_t n) {
    constexpr uint64_t kTwo32 = uint64_t{1} << 32;
    // x * n spreads [0, 2^32) over n buckets of the high word; the low word says where in
    // its bucket x fell. The first 2^32 mod n positions of every bucket are the surplus
    // that would favour some results, so those draws are thrown back.
    const uint64_t threshold = kTwo32 % n;
    for (;;) {
        const uint64_t x = next() >> 32;
        const uint64_t m = x * n;
        if ((m & (kTwo32 - 1)) >= threshold) return m >> 32;
    }
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    if (!ints_.empty()) {
        int v = ints_.front();
        ints_.pop_front();
        return std::clamp(v, a, b - 1);
    }
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(below(span)));
}

float Random::range(float a, float b) {
    if (b < a) std::swap(a, b);
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        return std::clamp(v, a, b);
    }
    if (a == b) return a;
    const double u = static_cast<double>(next() >> 40) / static_cast<double>((uint64_t{1} << 24) - 1);
    // In double, so the widest float range does not overflow; an explicit fused
    // multiply-add, so no compiler's contraction choice changes the result. The rounding
    // to float may land one step outside: clamp it back.
    const double v = std::fma(static_cast<double>(b) - static_cast<double>(a), u, static_cast<double>(a));
    return std::clamp(static_cast<float>(v), a, b);
}

}  // namespace rp
