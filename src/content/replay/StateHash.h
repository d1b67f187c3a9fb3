#pragma once
#include <cstdint>
#include <string>

namespace rp {
class World;
}

namespace content {

// FNV-1a, 64 bits: a small hash whose every value is written down, so record files can
// keep it.
class Fnv1a {
public:
    void bytes(const void* data, size_t size);
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(const std::string& s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
    uint64_t digest() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

std::string hex(uint64_t value);

// What a replay must reproduce, cheaply: the frame count, the random draws so far, the
// active scene, and where both runners are (their roots and their models). Two runs
// that agree here have played alike so far.
uint64_t stateHash(rp::World& world);

// The game's content as this build makes it: every scene built (not stepped) in a
// scratch world, each object's name, tag, flag, local transform and the kinds of its
// behaviours. A change to the scenes' make-up changes it; a change to a behaviour's code
// or tunables shows up as a state hash that no longer matches.
std::string contentFingerprint();

}  // namespace content
