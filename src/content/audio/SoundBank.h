#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

// Every sound and tune the game plays, made once. Content builders hand these clips to
// the behaviours that play them; each is heard somewhere.
struct SoundBank {
    rp::ClipRef jump, slide, side, coin;
    rp::ClipRef hit, throwProp, hurt;
    rp::ClipRef click, prize, success, fail;
    rp::ClipRef husbandHit1;
    rp::ClipRef menuMusic, levelMusic, loadingMusic;

    std::vector<rp::ClipRef> oneShots() const;
    std::vector<rp::ClipRef> tunes() const;
};

// Synthesizes a fresh bank (a few tens of milliseconds of work).
SoundBank buildSoundBank();

// The bank of the run, built on first use. The clips never change, so every world and
// scene of the run can share them.
const SoundBank& soundBank();
// Starts building the bank on a worker thread, so the synthesis overlaps whatever the
// caller does next (a window and its GL driver opening); soundBank() waits for it if
// asked sooner. Calls after the first do nothing.
void prepareSoundBank();

}  // namespace content
