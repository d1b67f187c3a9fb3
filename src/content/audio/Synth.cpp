/*
 * Turns Tone descriptions into 16-bit clips. Buffer::add renders a tone to floats, or finds it
 * among those already rendered, and sums it into the buffer at its start time; finish, called
 * after the last add, centres, scales and converts the sum. Rendering goes in blocks: oscillator
 * or noise first, then the filter, then envelope and gain. The noise generator belongs to the
 * Buffer and moves on with each noise tone rendered, so the order of adds shapes the noise. Only
 * the sine table is shared between buffers.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace content::synth {

namespace {

// Envelope, vibrato and filter glides are worked out once per block and eased across it:
// the ear cannot tell, and it keeps the bank quick to build.
constexpr int kBlock = 16;
constexpr int kTableSize = 2048;

// One entry more than a full turn, so sine can read t[i + 1] from the last cell without wrapping.
// It is built on first use, and the language makes that initialization thread-safe, which matters
// as clips are made on several threads.
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = std::sin(2.0f * std::numbers::pi_v<float> * float(i) / kTableSize);
        return t;
    }();
    return table;
}

// phase in [0, 1)
float sine(float phase) {
    const auto& t = sineTable();
    float x = phase * kTableSize;
    int i = static_cast<int>(x);
    float f = x - float(i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Chamberlin state-variable filter: one structure for low, high and band pass, cheap to
// retune while it runs.
struct Svf {
    // The filter's memory, carried from block to block. Clearing it or making a new Svf inside a
    // tone would click.
    float low = 0, band = 0;
    float f = 0, damp = 1;

    void tune(float hz, float q) {
        hz = std::clamp(hz, 20.0f, 0.2f * kSampleRate);  // the structure is unstable near Nyquist
        f = 2.0f * std::sin(std::numbers::pi_v<float> * hz / kSampleRate);
        // The floor on q limits the damping to 2; a higher q damps less and narrows the band.
        damp = 1.0f / std::max(q, 0.5f);
    }
    void run(Filter::Kind kind, float* x, int count) {
        float lo = low, bp = band;
        for (int i = 0; i < count; ++i) {
            // The order matters: low takes the band value of the sample before, high uses the new
            // low, and band then uses the new high.
            lo += f * bp;
            float hi = x[i] - lo - damp * bp;
            bp += f * hi;
            x[i] = kind == Filter::Kind::LowPass    ? lo
                   : kind == Filter::Kind::HighPass ? hi
                                                    : bp * damp;  // band pass at unity gain in the centre
        }
        low = lo;
        band = bp;
    }
};

}  // namespace

// Rises in a straight line to 1, falls exponentially towards the sustain level, then releases
// along a squared ramp. The release starts from the level reached at `held`, even in mid-attack,
// so there is no jump. With attack 0.001, decay 0.12, sustain 0.3 and held 0.06, that level is
// about 0.73, and a quarter of it is left halfway through the release. An attack of 0 is never
// divided by, since no time is below it.
float Adsr::level(float t, float held) const {
    if (t < 0) return 0;
    auto sustained = [this](float s) {
        if (s < attack) return s / attack;
        if (decay <= 0) return sustain;
        return sustain + (1.0f - sustain) * std::exp(-(s - attack) / decay);
    };
    if (t <= held) return sustained(t);
    float r = t - held;
    if (release <= 0 || r >= release) return 0;
    float k = 1.0f - r / release;
    return sustained(held) * k * k;
}

// Note 69 is 440 Hz and 12 more doubles it. Fractions are allowed, for pitches between keys.
float midiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

size_t samplesFor(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kSampleRate));
}

// Xorshift never leaves 0, so a zero seed is replaced by 1.
Buffer::Buffer(size_t samples, bool loop, uint32_t noiseSeed)
    : data_(samples, 0.0f), loop_(loop), noise_(noiseSeed ? noiseSeed : 1) {}

float Buffer::noise() {
    // xorshift32: the clip's own generator, so a sound never depends on the game's draws.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return float(noise_) * (2.0f / 4294967295.0f) - 1.0f;
}

std::vector<float> Buffer::render(const Tone& tone) {
    const size_t n = samplesFor(tone.length());
    std::vector<float> out(n);
    const float dt = 1.0f / kSampleRate;
    float freq = tone.freq;
    // The glide multiplies the frequency by one fixed ratio per sample, so it is even in pitch
    // rather than in hertz: halfway from 280 to 760 Hz it is at about 461 Hz. At least one sample
    // is counted, to keep the exponent finite.
    const size_t glideSamples = std::max<size_t>(1, samplesFor(tone.glide > 0 ? tone.glide : tone.held));
    const float glideStep = tone.freqEnd > 0 && tone.freq > 0
                                ? std::pow(tone.freqEnd / tone.freq, 1.0f / float(glideSamples))
                                : 1.0f;

    const Filter::Kind kind = tone.filter.kind;
    const bool filterGlides =
        kind != Filter::Kind::None && tone.filter.to > 0 && tone.filter.to != tone.filter.from;
    Svf svf;
    if (kind != Filter::Kind::None) svf.tune(tone.filter.from, tone.filter.q);

    float phase = 0, vibPhase = 0, vibrato = 1;
    float envEnd = tone.env.level(0, tone.held);
    for (size_t b = 0; b < n; b += kBlock) {
        float* block = out.data() + b;
        const int count = static_cast<int>(std::min<size_t>(kBlock, n - b));
        float env = envEnd;
        // Taken at a full block's end even when the last block is short, because envStep is
        // divided by kBlock as well.
        envEnd = tone.env.level(float(b + kBlock) * dt, tone.held);
        const float envStep = (envEnd - env) / kBlock;
        if (tone.vibratoSemitones != 0) {
            // Kept apart from freq, so the wobble never builds up in the glide. A depth of 0.5
            // semitones multiplies the pitch by at most 1.029.
            vibrato = std::exp2(tone.vibratoSemitones * sine(vibPhase) / 12.0f);
            vibPhase += tone.vibratoHz * dt * kBlock;
            vibPhase -= std::floor(vibPhase);
        }
        if (filterGlides)
            svf.tune(tone.filter.from * std::pow(tone.filter.to / tone.filter.from, float(b) / float(n)),
                     tone.filter.q);

        // The oscillator, with its wave chosen once per block rather than per sample.
        const bool gliding = b < glideSamples;
        // Reads phase and freq at the start and writes them back at the end, so the wave runs on
        // unbroken into the next block. Gliding is decided per block, so a glide stops on a block
        // boundary.
        auto run = [&](auto wave) {
            // Locals, so the compiler keeps them in registers while it writes the block.
            float p = phase, f = freq * dt;
            const float step = gliding ? glideStep : 1.0f, bend = vibrato;
            for (int i = 0; i < count; ++i) {
                block[i] = wave(p);
                p += f * bend;
                if (p >= 1.0f) p -= std::floor(p);
                f *= step;
            }
            phase = p;
            freq = f / dt;
        };
        switch (tone.wave) {
            case Wave::Sine:
                run([](float p) { return sine(p); });
                break;
            case Wave::Square:
                run([d = tone.duty](float p) { return p < d ? 1.0f : -1.0f; });
                break;
            case Wave::Saw:
                run([](float p) { return 2.0f * p - 1.0f; });
                break;
            case Wave::Triangle:
                run([](float p) { return 1.0f - 4.0f * std::abs(p - 0.5f); });
                break;
            case Wave::Noise:
                // Each sample is a fresh draw, so pitch, glide and vibrato have no effect on
                // noise.
                for (int i = 0; i < count; ++i) block[i] = noise();
                break;
        }
        // Filtering comes before the envelope, so the filter's ringing fades with the tone.
        if (kind != Filter::Kind::None) svf.run(kind, block, count);

        for (int i = 0; i < count; ++i) {
            block[i] *= env * tone.gain;
            env += envStep;
        }
    }
    return out;
}

void Buffer::add(const Tone& tone, double at) {
    // Leaving on an empty buffer also keeps the modulo below from dividing by zero.
    if (tone.gain == 0 || data_.empty()) return;
    size_t index = samplesFor(at);
    if (!loop_ && index >= data_.size()) return;

    // A tune strikes the same few notes over and over: each is rendered once.
    const std::vector<float> key = {float(tone.wave),
                                    tone.freq,
                                    tone.freqEnd,
                                    tone.glide,
                                    tone.held,
                                    tone.env.attack,
                                    tone.env.decay,
                                    tone.env.sustain,
                                    tone.env.release,
                                    tone.gain,
                                    tone.duty,
                                    tone.vibratoHz,
                                    tone.vibratoSemitones,
                                    float(tone.filter.kind),
                                    tone.filter.from,
                                    tone.filter.to,
                                    tone.filter.q};
    // The key has to hold each Tone field that render reads: one left out would let two different
    // tones share samples. A noise tone struck again with equal settings repeats the same noise.
    auto it = rendered_.find(key);
    if (it == rendered_.end()) it = rendered_.emplace(key, render(tone)).first;

    // Mixed in straight runs (up to the end, then from the start again for a loop).
    const std::vector<float>& samples = it->second;
    index %= data_.size();
    size_t done = 0;
    // In a loop of 1000 samples, a tone of 300 at 900 puts 100 at the end and 200 at the start;
    // one longer than the loop goes round again. A one-shot returns after the first run, which
    // cuts the tail at the end.
    while (done < samples.size()) {
        const size_t run = std::min(samples.size() - done, data_.size() - index);
        float* to = data_.data() + index;
        const float* from = samples.data() + done;
        for (size_t i = 0; i < run; ++i) to[i] += from[i];
        done += run;
        if (!loop_) return;
        index = 0;
    }
}

rp::ClipRef Buffer::finish(const std::string& name, float peak) {
    auto clip = std::make_shared<rp::AudioClip>();
    clip->name = name;
    clip->sampleRate = kSampleRate;
    if (data_.empty()) return clip;

    double sum = 0;
    float lowest = data_[0], highest = data_[0];
    for (float v : data_) {
        sum += v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Removing the mean centres the wave before scaling. If it runs from -0.5 to 1.5 around a mean
    // of 0.1, the larger reach is 1.4, and that is what is scaled to the peak. Silence has no
    // reach and gets a scale of 0 instead of a division by zero.
    const float mean = static_cast<float>(sum / double(data_.size()));
    const float top = std::max(highest - mean, mean - lowest);
    const float scale = top > 0 ? std::min(peak, 0.95f) * 32767.0f / top : 0.0f;

    clip->samples.resize(data_.size());
    for (size_t i = 0; i < data_.size(); ++i) {
        const float v = std::clamp((data_[i] - mean) * scale, -32767.0f, 32767.0f);
        // The cast drops the fraction, so half a unit is added away from zero first to round to
        // the nearest value.
        clip->samples[i] = static_cast<int16_t>(v + (v >= 0 ? 0.5f : -0.5f));
    }

    // A loop gets no ramps: they would make a dip in the sound each time it comes round.
    if (!loop_) {
        // Short ramps at both ends, so a one-shot never starts or stops on a step.
        auto& out = clip->samples;
        // A quarter of the clip at most, so in a very short sound the two ramps never meet.
        const size_t fadeIn = std::min(out.size() / 4, samplesFor(0.002));
        const size_t fadeOut = std::min(out.size() / 4, samplesFor(0.006));
        for (size_t i = 0; i < fadeIn; ++i) out[i] = static_cast<int16_t>(out[i] * float(i) / float(fadeIn));
        for (size_t i = 0; i < fadeOut; ++i)
            out[out.size() - 1 - i] =
                static_cast<int16_t>(out[out.size() - 1 - i] * float(i) / float(fadeOut));
    }
    return clip;
}

}  // namespace content::synth
