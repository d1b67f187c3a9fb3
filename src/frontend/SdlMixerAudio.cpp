#include "frontend/SdlMixerAudio.h"

#include "platform/core/World.h"

namespace rp {

SdlMixerAudio::SdlMixerAudio(World& world, bool enabled) : world_(world), open_(enabled && false) {}
SdlMixerAudio::~SdlMixerAudio() = default;

}  // namespace rp
