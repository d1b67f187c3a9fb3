#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rp {

struct Time;

// What a voice is for; a mixer may route the kinds to separate channel groups.
enum class Channel { OneShot, Interface, Music, Source };
const char* channelName(Channel kind);

using VoiceId = int;  // ids start at 1; 0 or less is no voice

// Where sound goes: the SDL2_mixer backend in a window, the recorder headless.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId play(const ClipRef& clip, float volume, bool loop, Channel kind) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Stopping a voice that has ended or was never played is harmless.
    virtual void stop(VoiceId voice) = 0;
};

// Plays nothing; records every call with the frame it came in, for tests and headless
// runs, and keeps the last known state of each voice.
class RecorderBackend : public AudioBackend {
public:
    enum class Op { Play, SetVolume, Stop };
    struct Call {
        Op op;
        uint64_t frame;
        VoiceId voice;
        Channel kind;
        std::string clip;
        float volume;
        bool loop;
    };
    struct Voice {
        std::string clip;
        Channel kind;
        float volume;
        bool loop;
        bool stopped;
    };

    // `clock` gives the frame numbers; without one every call is frame 0.
    explicit RecorderBackend(const Time* clock = nullptr) : clock_(clock) {}

    VoiceId play(const ClipRef& clip, float volume, bool loop, Channel kind) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;

    const std::vector<Call>& calls() const { return calls_; }
    // The play calls of one kind, in order.
    std::vector<Call> plays(Channel kind) const;
    // Null for an id never played.
    const Voice* voice(VoiceId id) const;
    // Voices of a kind not stopped (one-shots count until stopped: the recorder has no
    // notion of a sound ending).
    std::vector<VoiceId> liveVoices(Channel kind) const;
    void clear() { calls_.clear(); }

private:
    uint64_t frame() const;

    const Time* clock_;
    std::vector<Call> calls_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace rp
