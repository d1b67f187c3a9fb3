#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rp {

// A mono 16-bit sound, synthesized by content. Shared, never changed once made.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rp
