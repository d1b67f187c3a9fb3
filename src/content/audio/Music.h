#pragma once
#include "platform/audio/AudioClip.h"

// The looping tunes, one per kind of scene. Each is a whole number of bars and loops
// without a seam.
namespace content {

rp::ClipRef menuTune();     // bouncy, in C major, 128 bpm, 8 bars
rp::ClipRef levelTune();    // the chase: A minor, 152 bpm, 8 bars
rp::ClipRef loadingTune();  // the start and loading screens: gentle, 100 bpm, 4 bars

}  // namespace content
