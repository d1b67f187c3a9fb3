#include "menu/AudioSystem.h"

#include <algorithm>

#include "platform/audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

void AudioSystem::PlayMusic(rp::ClipRef clip) {
    rp::AudioSource& source = _musicSource.deref();
    source.clip = std::move(clip);
    source.Play();
}

void AudioSystem::PlaySound(const rp::ClipRef& clip, glm::vec3 position, float vol) {
    _soundsSource->transform().setPosition(position);
    PlaySound(clip, vol);
}

void AudioSystem::PlaySound(const rp::ClipRef& clip, float vol) {
    // The sound belongs to the effects source: a scene without one plays nothing.
    _soundsSource.deref();
    if (!clip) throw rp::MissingReference("AudioSystem.PlaySound has no clip");
    // A voice of its own, as a one-shot is: the source's clip, volume and the sound it
    // may be playing stay as they are.
    world().system<rp::SoundManager>().backend().play(clip, std::clamp(vol, 0.0f, 1.0f), false,
                                                      rp::Channel::Source);
}

}  // namespace game
