/*
 * Plays one clip at a time as a voice of the sound manager's backend. A voice_ above 0 means a
 * voice was started and not yet stopped through this object.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"

namespace rp {

// A copy made from a template plays nothing until it is told to.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake) {}

void AudioSource::Play() {
    // Comes before the clip check, so a source whose clip was removed falls silent before it
    // throws.
    Stop();
    if (!clip) throw MissingReference("AudioSource has no clip");
    voice_ = world().system<SoundManager>().backend().play(clip, volume, loop, Channel::Source);
    appliedVolume_ = volume;
    startedAt_ = world().time().realTime;
}

void AudioSource::Stop() {
    if (voice_ > 0) world().system<SoundManager>().backend().stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    // A clip that has run out keeps its voice_ until the next Stop, so the id alone does not prove
    // it is playing.
    if (voice_ <= 0 || !clip) return false;
    return loop || world().time().realTime - startedAt_ < clip->seconds();
}

void AudioSource::OnActivate() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    // Compares with the last value sent, so an unchanged volume costs no backend call.
    if (voice_ > 0 && volume != appliedVolume_) {
        appliedVolume_ = volume;
        world().system<SoundManager>().backend().setVolume(voice_, volume);
    }
}

void AudioSource::OnDeactivate() {
    Stop();
}

}  // namespace rp
