/*
 * Names the sound channels and implements the recorder. play hands out a voice id, and later calls
 * look it up in voices_, which also supplies the clip and kind for their log entries. calls_ is
 * the history and voices_ the latest state; clearing the history leaves ids and voices as they
 * are.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/core/Time.h"

namespace rp {

const char* channelName(Channel kind) {
    switch (kind) {
        case Channel::OneShot:
            return "one-shot";
        case Channel::Interface:
            return "interface";
        case Channel::Music:
            return "music";
        case Channel::Source:
            return "source";
    }
    return "?";
}

uint64_t RecorderBackend::frame() const {
    return clock_ ? clock_->frameCount : 0;
}

// Ids count up and are not reused. A null clip is recorded too, under an empty name.
VoiceId RecorderBackend::play(const ClipRef& clip, float volume, bool loop, Channel kind) {
    VoiceId id = next_++;
    std::string name = clip ? clip->name : std::string();
    voices_[id] = {name, kind, volume, loop, false};
    calls_.push_back({Op::Play, frame(), id, kind, name, volume, loop});
    return id;
}

void RecorderBackend::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    // An unknown id leaves no entry, but a stopped voice still takes the new volume and logs it.
    if (it == voices_.end()) return;
    it->second.volume = volume;
    calls_.push_back(
        {Op::SetVolume, frame(), voice, it->second.kind, it->second.clip, volume, it->second.loop});
}

void RecorderBackend::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    // Repeated stops are ignored, so a voice gets at most one Stop entry.
    if (it == voices_.end() || it->second.stopped) return;
    it->second.stopped = true;
    calls_.push_back(
        {Op::Stop, frame(), voice, it->second.kind, it->second.clip, it->second.volume, it->second.loop});
}

std::vector<RecorderBackend::Call> RecorderBackend::plays(Channel kind) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == Op::Play && c.kind == kind) out.push_back(c);
    return out;
}

const RecorderBackend::Voice* RecorderBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

// The map is sorted by id, so voices come out in the order they were played.
std::vector<VoiceId> RecorderBackend::liveVoices(Channel kind) const {
    std::vector<VoiceId> out;
    for (const auto& [id, v] : voices_)
        if (v.kind == kind && !v.stopped) out.push_back(id);
    return out;
}

}  // namespace rp
