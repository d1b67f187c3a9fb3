#pragma once
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace rp {

// A plain sound on an object, played through the sound manager's backend. It stops when
// its object is deactivated; a clip that does not loop counts as playing for its length
// in real seconds.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);

    ClipRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    VoiceId voice() const { return voice_; }

    void OnActivate() override;
    void Update() override;
    void OnDeactivate() override;

private:
    VoiceId voice_ = 0;
    float appliedVolume_ = 0;
    double startedAt_ = 0;
};

}  // namespace rp
