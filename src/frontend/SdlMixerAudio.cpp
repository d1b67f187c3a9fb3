/*
 * Plays clips through SDL_mixer, naming each sound by a voice id rather than by its channel.
 * play() converts a clip to the device's format once, keeps the result for later plays, and notes
 * which voice took which channel. setVolume() and stop() look the channel up again through
 * channelOf(), so ids of finished or replaced voices do nothing. Without a device the calls still
 * work and simply make no sound.
 */
#include "frontend/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace rp {

namespace {

constexpr int kChannels = 32;
constexpr int kMusicChannels = 4;  // 0..3, kept out of Mix_PlayChannel(-1)'s reach

// Out-of-range volumes are clamped, then scaled to the mixer's 0 to 128: 0.5 gives 64.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(Log& log) {
    auto silent = [&](const std::string& why) {
        log.write("audio: no sound device (" + why + "), the game runs silent");
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent(SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        silent(Mix_GetError());
        // Undoes the init above; open_ stays false, so the destructor will not do it a second
        // time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The device may have opened with other settings than those asked for, so clips are converted
    // to what is reported here.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    voiceOnChannel_.assign(kChannels, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) silent("the dummy driver");
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // Playback stops before the chunks it reads from are freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::chunkFor(const ClipRef& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Converted c;
    c.clip = clip;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(channels_),
                          frequency_) < 0)
        return nullptr;
    const size_t in = clip->samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size. At an
    // unchanged rate, 100 mono 16-bit samples are 200 bytes and become 400 in 16-bit stereo.
    c.bytes.resize(in * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(), clip->samples.data(), in);
    cvt.buf = c.bytes.data();
    cvt.len = static_cast<int>(in);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    c.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into these bytes without copying them, so they must not be resized from
    // here on and are stored beside it in chunks_.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    return (chunks_[clip.get()] = std::move(c)).chunk;
}

int SdlMixerAudio::freeMusicChannel() const {
    for (int ch = 0; ch < kMusicChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return 0;  // more tracks than channels: the oldest-numbered gives way
}

int SdlMixerAudio::channelOf(VoiceId voice) const {
    if (!open_ || voice <= 0) return -1;
    // A finished voice keeps its entry until the channel is reused, hence the check that the
    // channel is still playing.
    for (int ch = 0; ch < kChannels; ++ch)
        if (voiceOnChannel_[static_cast<size_t>(ch)] == voice) return Mix_Playing(ch) ? ch : -1;
    return -1;
}

VoiceId SdlMixerAudio::play(const ClipRef& clip, float volume, bool loop, Channel kind) {
    // The id is used up even when nothing plays, so callers need not treat silence as a special
    // case.
    const VoiceId id = next_++;
    if (!open_ || !clip || clip->samples.empty()) return id;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return id;
    const int wanted = kind == Channel::Music ? freeMusicChannel() : -1;
    const int ch = Mix_PlayChannel(wanted, chunk, loop ? -1 : 0);
    if (ch < 0) return id;  // every channel busy: this sound is dropped
    Mix_Volume(ch, mixVolume(volume));
    // This replaces the id of whatever played here before, which cuts that older voice off from
    // setVolume() and stop().
    voiceOnChannel_[static_cast<size_t>(ch)] = id;
    return id;
}

void SdlMixerAudio::setVolume(VoiceId voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlMixerAudio::stop(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        voiceOnChannel_[static_cast<size_t>(ch)] = 0;
    }
}

}  // namespace rp
