/*
 * Describes notes and drum hits as parameter sets for the synth. The melodic functions return a
 * tone for the caller to place, while the drum functions add theirs straight to the buffer at the
 * given time. Both start from one helper that sets wave, pitch, length, envelope and gain, then
 * adjust what differs.
 */
#include "content/audio/Instruments.h"

namespace content::instruments {

using synth::Filter;
using synth::Tone;
using synth::Wave;

namespace {

Tone voice(Wave wave, int midi, float seconds, synth::Adsr env, float gain) {
    Tone t;
    t.wave = wave;
    t.freq = synth::midiToHz(float(midi));
    t.held = seconds;
    t.env = env;
    t.gain = gain;
    return t;
}

// The default q of 0.7 gives a cutoff with practically no resonant peak; bass asks for 1.2 to
// bring out the range around its cutoff.
Filter lowPass(float hz, float q = 0.7f) {
    return {Filter::Kind::LowPass, hz, 0, q};
}

}  // namespace

Tone lead(int midi, float seconds) {
    Tone t = voice(Wave::Square, midi, seconds, {0.004f, 0.12f, 0.55f, 0.06f}, 0.30f);
    t.duty = 0.3f;
    t.vibratoHz = 5.5f;
    t.vibratoSemitones = 0.12f;
    t.filter = lowPass(3200);
    return t;
}

Tone pluck(int midi, float seconds) {
    Tone t = voice(Wave::Triangle, midi, seconds, {0.002f, 0.12f, 0.25f, 0.08f}, 0.35f);
    return t;
}

Tone bass(int midi, float seconds) {
    Tone t = voice(Wave::Saw, midi, seconds, {0.003f, 0.09f, 0.6f, 0.03f}, 0.42f);
    t.filter = lowPass(700, 1.2f);
    return t;
}

Tone stab(int midi, float seconds) {
    Tone t = voice(Wave::Square, midi, seconds, {0.002f, 0.05f, 0.2f, 0.04f}, 0.10f);
    t.filter = lowPass(1800);
    return t;
}

Tone pad(int midi, float seconds) {
    // A triangle is already as mellow as a filtered saw, at a fraction of the work.
    Tone t = voice(Wave::Triangle, midi, seconds, {0.35f, 0.8f, 0.75f, 0.45f}, 0.14f);
    t.vibratoHz = 0.8f;
    t.vibratoSemitones = 0.08f;
    return t;
}

Tone brass(int midi, float seconds) {
    Tone t = voice(Wave::Saw, midi, seconds, {0.02f, 0.2f, 0.7f, 0.12f}, 0.25f);
    // Written out in full because lowPass puts 0 in the third field.
    t.filter = {Filter::Kind::LowPass, 900, 2600, 1.0f};
    t.vibratoHz = 5.0f;
    t.vibratoSemitones = 0.15f;
    return t;
}

void kick(synth::Buffer& out, double at, float velocity) {
    Tone body = voice(Wave::Sine, 0, 0.16f, {0.001f, 0.07f, 0.0f, 0.03f}, 0.9f * velocity);
    // Replaces the pitch derived from note number 0, which is only a filler argument here.
    body.freq = 150;
    body.freqEnd = 45;
    body.glide = 0.09f;
    out.add(body, at);
    Tone click = voice(Wave::Noise, 0, 0.004f, {0.0005f, 0.003f, 0.0f, 0.004f}, 0.25f * velocity);
    click.filter = lowPass(3000);
    out.add(click, at);
}

void snare(synth::Buffer& out, double at, float velocity) {
    // The sustain level is 0, so the hit dies away during its decay instead of sounding for as
    // long as it is held.
    Tone rattle = voice(Wave::Noise, 0, 0.12f, {0.001f, 0.045f, 0.0f, 0.04f}, 0.45f * velocity);
    rattle.filter = {Filter::Kind::BandPass, 2200, 1600, 0.8f};
    out.add(rattle, at);
    Tone body = voice(Wave::Triangle, 0, 0.06f, {0.001f, 0.035f, 0.0f, 0.03f}, 0.35f * velocity);
    body.freq = 200;
    body.freqEnd = 160;
    out.add(body, at);
}

void hat(synth::Buffer& out, double at, float velocity) {
    // Velocity scales loudness only: 0.5 takes the gain from 0.18 to 0.09 and leaves the timbre
    // alone.
    Tone t = voice(Wave::Noise, 0, 0.03f, {0.0005f, 0.012f, 0.0f, 0.02f}, 0.18f * velocity);
    t.filter = {Filter::Kind::HighPass, 7000, 0, 0.7f};
    out.add(t, at);
}

}  // namespace content::instruments
