#pragma once
#include "platform/audio/AudioClip.h"

// The one-shot sounds of the game, each a few tones mixed by the synth. Every call
// builds a fresh clip; the SoundBank keeps one of each for the run.
namespace content {

rp::ClipRef jumpSound();         // a quick rising blip
rp::ClipRef slideSound();        // a falling scrape
rp::ClipRef sideSound();         // the lane change: a short rising whoosh
rp::ClipRef coinSound();         // two bright notes
rp::ClipRef diamondSound();      // a sparkling arpeggio
rp::ClipRef hitSound();          // a hurdle hit: a low thud
rp::ClipRef throwSound();        // a thrown prop: a long whoosh
rp::ClipRef propHitSound();      // a prop striking: a metal clang
rp::ClipRef hurtSound();         // "ouch": a vowel gliding from "ah" to "oo", then a hiss
rp::ClipRef clickSound();        // interface click
rp::ClipRef prizeSound();        // a reward: a rising arpeggio onto a chord
rp::ClipRef successSound();      // the catch: a fanfare
rp::ClipRef failSound();         // the chase lost: four falling notes
rp::ClipRef husbandHit1Sound();  // a wooden "bonk"
rp::ClipRef husbandHit2Sound();  // a springy "boing"

}  // namespace content
