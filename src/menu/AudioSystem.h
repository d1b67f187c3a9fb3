#pragma once
#include <glm/glm.hpp>

#include "data/StaticInstance.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace game {

// A scene-wide player with one music source and one effects source. The game's own
// sounds go through the sound manager; this is for scenes that want sources of
// their own.
class AudioSystem : public StaticInstance<AudioSystem> {
public:
    // The two sources are authored into the scene, not changed by play.
    void setSources(rp::Ref<rp::AudioSource> musicSource, rp::Ref<rp::AudioSource> soundsSource) {
        _musicSource = std::move(musicSource);
        _soundsSource = std::move(soundsSource);
    }

    void PlayMusic(rp::ClipRef clip);
    // Once on the effects source, over whatever it plays already; the source keeps
    // its own clip and volume.
    void PlaySound(const rp::ClipRef& clip, glm::vec3 position, float vol = 1.0f);
    void PlaySound(const rp::ClipRef& clip, float vol = 1.0f);

private:
    rp::Ref<rp::AudioSource> _musicSource;
    rp::Ref<rp::AudioSource> _soundsSource;
};

}  // namespace game
