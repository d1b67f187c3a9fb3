#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's own little synthesizer: every sound and tune is made from these few parts at
// start, so the game ships no sample files.
namespace content::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack and release are linear-ish ramps in seconds; decay is the time constant (seconds)
// of the exponential fall from full level towards `sustain`.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.05f;

    // Level t seconds after the start of a note held for `held` seconds; 0 once released.
    float level(float t, float held) const;
};

// A filter on one voice. The cutoff (or band centre) glides exponentially from `from` to
// `to` over the note's whole length.
struct Filter {
    enum class Kind { None, LowPass, HighPass, BandPass };
    Kind kind = Kind::None;
    float from = 1000;
    float to = 0;  // 0: stays at `from`
    float q = 0.7f;
};

// One voice: an oscillator (or noise), a pitch glide, vibrato, an envelope and a filter.
struct Tone {
    Wave wave = Wave::Sine;
    float freq = 440;
    float freqEnd = 0;  // 0: no glide
    float glide = 0;    // seconds the glide takes; 0: the held time
    float held = 0.2f;  // seconds before the release starts
    Adsr env;
    float gain = 0.5f;
    float duty = 0.5f;  // of a square
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    Filter filter;

    float length() const { return held + env.release; }
};

float midiToHz(float midi);
// Whole samples in `seconds`, rounded to the nearest.
size_t samplesFor(double seconds);

// A mono float buffer that tones are mixed into. A looping buffer wraps whatever runs past
// its end round to its start, so the last bar's tails ring on into the first and the seam
// is as smooth as any other moment of the tune.
class Buffer {
public:
    // The noise seed keeps every clip the same from run to run.
    explicit Buffer(size_t samples, bool loop = false, uint32_t noiseSeed = 1);

    // `at` in seconds from the start of the buffer. Equal tones sound the same: a noise
    // tone struck again repeats its first render.
    void add(const Tone& tone, double at);
    size_t size() const { return data_.size(); }
    bool loops() const { return loop_; }
    const std::vector<float>& data() const { return data_; }

    // Removes the DC offset, scales the peak to `peak` of full scale, fades the ends of a
    // one-shot (a few milliseconds, against clicks) and converts to 16-bit.
    rp::ClipRef finish(const std::string& name, float peak);

private:
    float noise();
    std::vector<float> render(const Tone& tone);

    std::vector<float> data_;
    bool loop_;
    uint32_t noise_;
    std::map<std::vector<float>, std::vector<float>> rendered_;
};

}  // namespace content::synth
