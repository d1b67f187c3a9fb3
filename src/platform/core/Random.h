#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace rp {

// The one seeded random source of a world. Tests can script the next draws; a
// scripted draw is used as it is (clamped into the asked range) before the generator.
//
// The draws are the game's own arithmetic on std::mt19937_64, whose raw output the
// C++ standard fixes bit for bit; the library's distributions are left alone, since each
// library implements them its own way. So a seed gives the same run with any compiler,
// which recorded runs rely on: changing either draw changes every seeded outcome.
class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }

    // Integer in [a, b); returns a when the range is empty. Unbiased: Lemire's
    // multiply-and-reject on the top 32 bits of one 64-bit output.
    int range(int a, int b);
    // Float in [a, b], both bounds included: the top 24 bits of one output as a fraction
    // of 2^24 - 1, so 0 and 1 are both reachable, scaled onto the range.
    float range(float a, float b);

    // Raw outputs taken from the generator so far: a cheap witness that two runs drew alike.
    uint64_t draws() const { return draws_; }

    void scriptInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
    void scriptFloats(std::initializer_list<float> values) { floats_.insert(floats_.end(), values); }
    bool scriptEmpty() const { return ints_.empty() && floats_.empty(); }

private:
    uint64_t next() {
        ++draws_;
        return engine_();
    }
    // Uniform in [0, n) for 1 <= n <= 2^32.
    uint64_t below(uint64_t n);

    std::mt19937_64 engine_;
    uint64_t draws_ = 0;
    std::deque<int> ints_;
    std::deque<float> floats_;
};

}  // namespace rp
