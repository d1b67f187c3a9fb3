#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

// Every sound and tune of the game, made once. Content builders hand these clips to the
// behaviours that play them.
struct SoundBank {
    rp::ClipRef jump, slide, side, coin, diamond;
    rp::ClipRef hit, throwProp, propHit, hurt;
    rp::ClipRef click, prize, success, fail;
    rp::ClipRef husbandHit1, husbandHit2;
    rp::ClipRef menuMusic, levelMusic, loadingMusic;

    std::vector<rp::ClipRef> oneShots() const;
    std::vector<rp::ClipRef> tunes() const;
};

// Synthesizes a fresh bank (a few tens of milliseconds of work).
SoundBank buildSoundBank();

// The bank of the run, built on first use. The clips never change, so every world and
// scene of the run can share them.
const SoundBank& soundBank();

}  // namespace content
