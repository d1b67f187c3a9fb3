#pragma once
#include "content/audio/Synth.h"

// The voices the tunes and some of the sounds are played on. `seconds` is how long the
// note is held; each voice adds its own release after that.
namespace content::instruments {

synth::Tone lead(int midi, float seconds);   // bright pulse with a touch of vibrato
synth::Tone pluck(int midi, float seconds);  // soft triangle pluck for arpeggios
synth::Tone bass(int midi, float seconds);   // round filtered saw
synth::Tone stab(int midi, float seconds);   // short chord hit
synth::Tone pad(int midi, float seconds);    // slow, warm pad
synth::Tone brass(int midi, float seconds);  // the fanfare's voice

// Drums, each a couple of tones added together at one moment.
void kick(synth::Buffer& out, double at, float velocity = 1);
void snare(synth::Buffer& out, double at, float velocity = 1);
void hat(synth::Buffer& out, double at, float velocity = 1);

}  // namespace content::instruments
