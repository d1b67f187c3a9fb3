#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace rp {

class Log;

// The window's sound: clips converted once to the device's format and played as
// SDL_mixer chunks, music on channels of its own so a burst of one-shots never cuts
// it. Without a sound device it accepts every call and plays nothing, after one log
// line saying so.
class SdlMixerAudio : public AudioBackend {
public:
    explicit SdlMixerAudio(Log& log);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool audible() const { return open_; }
    // The voice is still sounding (false when silent, stopped or finished).
    bool playing(VoiceId voice) const { return channelOf(voice) >= 0; }

    VoiceId play(const ClipRef& clip, float volume, bool loop, Channel kind) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;

private:
    struct Converted {
        ClipRef clip;  // keeps the clip alive as long as its chunk
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const ClipRef& clip);
    int channelOf(VoiceId voice) const;
    int freeMusicChannel() const;

    bool open_ = false;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    std::map<const AudioClip*, Converted> chunks_;
    std::vector<VoiceId> voiceOnChannel_;
    VoiceId next_ = 1;
};

}  // namespace rp
