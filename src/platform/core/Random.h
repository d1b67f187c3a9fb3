#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace rp {

// The one seeded random source of a world. Tests can script the next draws; a
// scripted draw is used as it is (clamped into the asked range) before the generator.
class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }

    // Integer in [a, b); returns a when the range is empty.
    int range(int a, int b);
    // Float in [a, b], both bounds included.
    float range(float a, float b);

    void scriptInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
    void scriptFloats(std::initializer_list<float> values) { floats_.insert(floats_.end(), values); }
    bool scriptEmpty() const { return ints_.empty() && floats_.empty(); }

private:
    std::mt19937_64 engine_;
    std::deque<int> ints_;
    std::deque<float> floats_;
};

}  // namespace rp
