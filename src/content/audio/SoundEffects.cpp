/*
 * Builds each one-shot sound as a few synth Tones on a Sketch. The helpers take a Tone by value
 * and return it changed, so they nest: tone or note sets wave, pitch and envelope, glide bends the
 * pitch, and filtered adds a filter. Sketch collects the tones with their start times, and finish
 * mixes them into a new non-looping Buffer. That Buffer scales the mix to the peak given to
 * finish, so the gains set the balance between the tones of one sound, not its loudness.
 */
#include "content/audio/SoundEffects.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/audio/Instruments.h"
#include "content/audio/Synth.h"

namespace content {

namespace {

using synth::Adsr;
using synth::Filter;
using synth::Tone;
using synth::Wave;

// Tones laid out in time; the clip is exactly as long as its last tail.
class Sketch {
public:
    Sketch& add(const Tone& t, double at = 0) {
        tones_.push_back({t, at});
        return *this;
    }
    rp::ClipRef finish(const std::string& name, float peak, uint32_t seed = 7) const {
        // A first pass finds the latest end, because the buffer cannot grow and a one-shot loses
        // whatever runs past it. The seed matters only to sounds that draw noise.
        double end = 0;
        for (auto& [t, at] : tones_) end = std::max(end, at + t.length());
        synth::Buffer out(synth::samplesFor(end), false, seed);
        for (auto& [t, at] : tones_) out.add(t, at);
        return out.finish(name, peak);
    }

private:
    std::vector<std::pair<Tone, double>> tones_;
};

Tone tone(Wave wave, float hz, float held, Adsr env, float gain) {
    Tone t;
    t.wave = wave;
    t.freq = hz;
    t.held = held;
    t.env = env;
    t.gain = gain;
    return t;
}

// With `seconds` at 0 the synth spreads the glide over the held time. A glide that ends sooner
// leaves the pitch at `to` for the rest of the tone.
Tone glide(Tone t, float to, float seconds = 0) {
    t.freqEnd = to;
    t.glide = seconds;
    return t;
}

// A `to` of 0 keeps the cutoff at `from`; otherwise it moves over the whole tone, release
// included.
Tone filtered(Tone t, Filter::Kind kind, float from, float to = 0, float q = 0.7f) {
    t.filter = {kind, from, to, q};
    return t;
}

Tone note(Wave wave, int midi, float held, Adsr env, float gain) {
    return tone(wave, synth::midiToHz(float(midi)), held, env, gain);
}

constexpr auto Low = Filter::Kind::LowPass;
constexpr auto High = Filter::Kind::HighPass;
constexpr auto Band = Filter::Kind::BandPass;

}  // namespace

rp::ClipRef jumpSound() {
    Tone up = glide(tone(Wave::Square, 280, 0.14f, {0.002f, 0.1f, 0.5f, 0.05f}, 0.5f), 760, 0.12f);
    return Sketch().add(filtered(up, Low, 2600)).finish("jump", 0.6f);
}

rp::ClipRef slideSound() {
    // Noise has no pitch, hence the 0 Hz; the fall is heard in the band sinking from 1800 to 450
    // Hz. Both layers draw on the buffer's one generator in turn, so they are different stretches
    // of noise.
    Tone scrape =
        filtered(tone(Wave::Noise, 0, 0.3f, {0.03f, 0.3f, 0.6f, 0.08f}, 0.8f), Band, 1800, 450, 1.6f);
    Tone rumble = filtered(tone(Wave::Noise, 0, 0.25f, {0.02f, 0.2f, 0.5f, 0.08f}, 0.5f), Low, 300);
    return Sketch().add(scrape).add(rumble).finish("slide", 0.55f, 11);
}

rp::ClipRef sideSound() {
    Tone whoosh =
        filtered(tone(Wave::Noise, 0, 0.12f, {0.04f, 0.2f, 0.8f, 0.07f}, 0.8f), Band, 700, 2600, 2.0f);
    return Sketch().add(whoosh).finish("side", 0.5f, 13);
}

rp::ClipRef coinSound() {
    Adsr ping{0.001f, 0.12f, 0.3f, 0.08f};
    Tone first = filtered(note(Wave::Square, 83, 0.06f, ping, 0.35f), Low, 5000);  // B5
    Tone second = filtered(note(Wave::Square, 88, 0.2f, ping, 0.35f), Low, 5000);  // E6
    // The first note is released at 0.06 s and takes 0.08 s to fade, so it still rings under the
    // second, which starts at 0.065 s.
    return Sketch().add(first).add(second, 0.065).finish("coin", 0.55f);
}

rp::ClipRef diamondSound() {
    Sketch s;
    const int arp[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
    for (int i = 0; i < 4; ++i) {
        Tone bell = note(Wave::Sine, arp[i], 0.25f, {0.001f, 0.12f, 0.2f, 0.15f}, 0.4f);
        bell.vibratoHz = 12;
        bell.vibratoSemitones = 0.1f;
        s.add(bell, 0.05 * i);
        s.add(note(Wave::Triangle, arp[i] + 12, 0.12f, {0.001f, 0.05f, 0.0f, 0.08f}, 0.12f), 0.05 * i);
    }
    return s.finish("diamond", 0.6f);
}

rp::ClipRef hitSound() {
    // The drop from 110 to 42 Hz is over in 0.12 s, inside the held 0.18 s. The short low-passed
    // noise supplies the contact at the start.
    Tone body = glide(tone(Wave::Sine, 110, 0.18f, {0.001f, 0.09f, 0.0f, 0.06f}, 0.9f), 42, 0.12f);
    Tone smack = filtered(tone(Wave::Noise, 0, 0.06f, {0.001f, 0.03f, 0.0f, 0.04f}, 0.6f), Low, 500);
    return Sketch().add(body).add(smack).finish("hit", 0.85f, 17);
}

rp::ClipRef throwSound() {
    Tone air = filtered(tone(Wave::Noise, 0, 0.24f, {0.08f, 0.3f, 0.7f, 0.12f}, 0.8f), Band, 400, 2400, 2.5f);
    Tone body = filtered(tone(Wave::Noise, 0, 0.2f, {0.06f, 0.3f, 0.6f, 0.12f}, 0.5f), Band, 250, 1100, 1.5f);
    return Sketch().add(air).add(body, 0.02).finish("throw", 0.55f, 19);
}

rp::ClipRef propHitSound() {
    // Inharmonic partials of a struck metal plate, the higher ones dying first.
    const float ratio[] = {1.0f, 2.76f, 5.40f, 8.93f};
    // Decay constants in seconds. With no sustain, the lowest partial still has about 18% of its
    // level after 0.6 s (e to the power -0.6/0.35), which the release then fades out; the highest
    // is long gone.
    const float tau[] = {0.35f, 0.2f, 0.12f, 0.07f};
    const float gain[] = {0.5f, 0.35f, 0.25f, 0.15f};
    Sketch s;
    for (int i = 0; i < 4; ++i)
        s.add(tone(Wave::Sine, 520 * ratio[i], 0.6f, {0.001f, tau[i], 0.0f, 0.1f}, gain[i]));
    s.add(filtered(tone(Wave::Noise, 0, 0.01f, {0.0005f, 0.006f, 0.0f, 0.01f}, 0.5f), High, 2000));
    return s.finish("prop hit", 0.75f, 23);
}

rp::ClipRef hurtSound() {
    // Two formants over one glottal saw: the first falls from "ah" to "oo", the second
    // follows; then the "ch" as a burst of high hiss.
    Adsr voice{0.02f, 0.3f, 0.8f, 0.06f};
    // Never added itself: it is copied into both formants, so they share pitch and envelope and
    // are heard as one voice.
    Tone source = glide(tone(Wave::Saw, 330, 0.28f, voice, 1.0f), 190, 0.26f);
    Tone first = filtered(source, Band, 850, 380, 5.0f);
    Tone second = filtered(source, Band, 1300, 850, 6.0f);
    // Set on the copy, after filtering, so the first formant keeps its gain of 1.
    second.gain = 0.6f;
    Tone ch = filtered(tone(Wave::Noise, 0, 0.04f, {0.005f, 0.03f, 0.5f, 0.04f}, 0.05f), Band, 3500, 0, 1.2f);
    // The voice is held for 0.28 s and fades over 0.06 s, so the hiss at 0.3 s starts inside its
    // tail and leaves no gap.
    return Sketch().add(first).add(second).add(ch, 0.3).finish("hurt", 0.75f, 29);
}

rp::ClipRef clickSound() {
    Tone tick = tone(Wave::Sine, 1500, 0.012f, {0.001f, 0.008f, 0.0f, 0.01f}, 0.6f);
    Tone edge = tone(Wave::Triangle, 3000, 0.006f, {0.0005f, 0.004f, 0.0f, 0.006f}, 0.2f);
    return Sketch().add(tick).add(edge).finish("click", 0.45f);
}

rp::ClipRef prizeSound() {
    Sketch s;
    const int arp[] = {72, 76, 79, 84, 88, 91};  // C5 E5 G5 C6 E6 G6
    for (int i = 0; i < 6; ++i) s.add(instruments::pluck(arp[i], 0.12f), 0.07 * i);
    // The chord enters at 0.42 s, which is 6 x 0.07, the slot a seventh arpeggio note would take.
    // Change the spacing or the number of notes and this time has to follow.
    for (int midi : {72, 76, 79, 84}) s.add(instruments::lead(midi, 0.45f), 0.42);
    return s.finish("prize", 0.7f);
}

rp::ClipRef successSound() {
    using instruments::brass;
    Sketch s;
    s.add(brass(72, 0.1f), 0.0).add(brass(76, 0.1f), 0.15).add(brass(79, 0.1f), 0.3);
    // The full chord lands at 0.45 s, three steps of 0.15 s in, together with a falling sine that
    // gives it a thump.
    for (int midi : {84, 79, 76, 72}) s.add(brass(midi, 0.75f), 0.45);
    s.add(glide(tone(Wave::Sine, 150, 0.15f, {0.001f, 0.07f, 0.0f, 0.05f}, 0.6f), 50, 0.1f), 0.45);
    return s.finish("success", 0.75f);
}

rp::ClipRef failSound() {
    // "Wah wah wah waaah": each note closes its filter like a muted trumpet.
    Sketch s;
    const int notes[] = {67, 66, 65};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i) {
        Tone t = filtered(note(Wave::Saw, notes[i], 0.24f, {0.02f, 0.2f, 0.7f, 0.06f}, 0.5f), Low, 1400, 350,
                          2.0f);
        // Held for 0.24 s with a release of 0.06 s, each note is silent by 0.30 s, which leaves a
        // gap of 20 ms before the next.
        s.add(t, 0.32 * i);
    }
    Tone last = filtered(note(Wave::Saw, 64, 0.8f, {0.02f, 0.4f, 0.7f, 0.25f}, 0.5f), Low, 1400, 300, 2.0f);
    // The last note, in the fourth slot at 3 x 0.32 = 0.96 s, sags by a semitone and a half, from
    // 64 to 62.5, and wavers half a semitone either way.
    last.freqEnd = synth::midiToHz(62.5f);
    last.vibratoHz = 6;
    last.vibratoSemitones = 0.5f;
    s.add(last, 0.96);
    return s.finish("fail", 0.7f);
}

rp::ClipRef husbandHit1Sound() {
    Tone bonk = glide(tone(Wave::Sine, 700, 0.1f, {0.001f, 0.06f, 0.0f, 0.05f}, 0.8f), 220, 0.06f);
    // No glide time is given, so the fall to 180 Hz takes the whole held 0.04 s, alongside the
    // faster part of the longer sine.
    Tone knock =
        filtered(glide(tone(Wave::Square, 350, 0.04f, {0.001f, 0.02f, 0.0f, 0.03f}, 0.3f), 180), Low, 1200);
    Tone crack =
        filtered(tone(Wave::Noise, 0, 0.008f, {0.0005f, 0.005f, 0.0f, 0.01f}, 0.4f), Band, 1500, 0, 1.0f);
    return Sketch().add(bonk).add(knock).add(crack).finish("husband hit 1", 0.8f, 31);
}

rp::ClipRef husbandHit2Sound() {
    Tone thump = glide(tone(Wave::Sine, 120, 0.06f, {0.001f, 0.04f, 0.0f, 0.04f}, 0.7f), 60, 0.05f);
    Tone spring = glide(tone(Wave::Triangle, 260, 0.45f, {0.003f, 0.22f, 0.0f, 0.1f}, 0.6f), 340, 0.45f);
    spring.vibratoHz = 14;
    // The pitch swings 2.5 semitones either way 14 times a second while the glide lifts its centre
    // from 260 to 340 Hz.
    spring.vibratoSemitones = 2.5f;
    return Sketch().add(thump).add(spring, 0.02).finish("husband hit 2", 0.8f);
}

}  // namespace content
