/*
 * Passes sounds on to the current backend and runs the music tracks on top of it. PlayMusic, the
 * stop calls and scene unloading start or redirect fades; onAfterLateUpdate then moves each level
 * on and sends it to the backend. One-shot and interface sounds are not followed once started. A
 * track whose voice is 0 is finished, and the public methods that can cause this sweep such tracks
 * out of music_ before they return.
 */
#include "platform/audio/SoundManager.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rp {

// Frame deltas are floats: a fade of 0.3 s over three 0.1 s frames must end on the third.
constexpr double kSlack = 1e-6;

// Starts with a recorder, so sound calls work before another backend is set.
SoundManager::SoundManager(World& world)
    : world_(world), backend_(std::make_shared<RecorderBackend>(&world.time())) {}

SoundManager::~SoundManager() = default;

void SoundManager::setBackend(std::shared_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_shared<RecorderBackend>(&world_.time());
    // Voices of the old backend cannot be carried over; music starts afresh on the new.
    for (auto& t : music_) backend_->stop(t.voice);
    backend_ = std::move(backend);
    // Level, age and fade state carry over, but the voice is new, so ids handed out earlier may no
    // longer match a track.
    for (auto& t : music_) t.voice = backend_->play(t.clip, t.current, t.loop, Channel::Music);
}

VoiceId SoundManager::playSound(const ClipRef& clip, float volume, Channel kind, const char* what) {
    // A missing clip is logged and gives 0, the id for no voice; `what` only names the calling
    // method in that message.
    if (!clip) {
        world_.log().write(std::string(Log::errorPrefix) + "SoundManager." + what + ": no clip");
        return 0;
    }
    return backend_->play(clip, std::clamp(volume, 0.0f, 1.0f), false, kind);
}

VoiceId SoundManager::PlayOneShot(const ClipRef& clip, float volume) {
    return playSound(clip, volume, Channel::OneShot, "PlayOneShot");
}

VoiceId SoundManager::PlayInterface(const ClipRef& clip, float volume) {
    return playSound(clip, volume, Channel::Interface, "PlayInterface");
}

VoiceId SoundManager::PlayMusic(ClipRef clip, float volume, bool loop, bool keepAcrossScenes, float fadeIn,
                                float fadeOut) {
    if (!clip) {
        world_.log().write(std::string(Log::errorPrefix) + "SoundManager.PlayMusic: no clip");
        return 0;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Music is one track: whatever else plays fades out under the tune asked for.
    const MusicTrack* keep = nullptr;
    // Among tracks with this clip, one still playing is preferred to one fading out.
    for (const auto& t : music_)
        if (t.clip == clip && (!keep || keep->fadingOut)) keep = &t;
    // Remembered by id because the erase below moves tracks, after which keep may point at the
    // wrong one.
    const VoiceId keepVoice = keep ? keep->voice : 0;
    for (auto& t : music_)
        if (t.voice != keepVoice) beginFadeOut(t);
    std::erase_if(music_, [](const MusicTrack& t) { return t.voice == 0; });
    MusicTrack* same = nullptr;
    for (auto& t : music_)
        if (keepVoice && t.voice == keepVoice) same = &t;
    if (same) {
        // The tune already playing goes on where it is; one on its way out turns back.
        MusicTrack& t = *same;
        t.loop = loop;
        t.keepAcrossScenes = keepAcrossScenes;
        t.fadeOut = std::max(0.0f, fadeOut);
        if (t.fadingOut) {
            t.fadingOut = false;
            t.fadeIn = std::max(0.0f, fadeIn);
            // A tune that fell to 0.2, wanted at 0.8 with a 2 s fade-in, gets age 2 * 0.25 = 0.5
            // and rises over the remaining 1.5 s.
            t.volume = volume;
            // Fade in from the level it had fallen to, at the fade-in's pace.
            t.age = t.fadeIn > 0 && volume > 0 ? t.fadeIn * std::min(1.0f, t.current / volume) : t.fadeIn;
            t.startFrame = world_.time().frameCount;
            // Without a fade-in the frame step leaves the level alone, so it must be set here.
            if (t.fadeIn <= 0) {
                t.current = volume;
                backend_->setVolume(t.voice, volume);
            }
            return t.voice;
        }
        t.volume = volume;
        // During a fade-in the frame step heads for the new volume by itself; only a track past
        // its fade needs the change sent now.
        if (t.age >= t.fadeIn && t.current != volume) {
            t.current = volume;
            backend_->setVolume(t.voice, volume);
        }
        return t.voice;
    }
    MusicTrack t;
    t.clip = std::move(clip);
    t.volume = volume;
    t.current = fadeIn > 0 ? 0.0f : volume;
    t.loop = loop;
    t.keepAcrossScenes = keepAcrossScenes;
    t.fadeIn = std::max(0.0f, fadeIn);
    t.fadeOut = std::max(0.0f, fadeOut);
    t.startFrame = world_.time().frameCount;
    t.voice = backend_->play(t.clip, t.current, loop, Channel::Music);
    music_.push_back(t);
    return t.voice;
}

void SoundManager::beginFadeOut(MusicTrack& t) {
    // A repeated request must not restart a fade already under way.
    if (t.fadingOut) return;
    t.fadingOut = true;
    // Starting from the present level keeps a tune stopped midway through its fade-in from jumping
    // to full volume first.
    t.fadeFrom = t.current;
    t.fadeOutAge = 0;
    t.startFrame = world_.time().frameCount;
    if (t.fadeOut > 0) return;
    // No fade-out: silent at once.
    backend_->stop(t.voice);
    // Only marks the track, since callers are looping over music_ and an erase here would break
    // their iteration; they sweep afterwards.
    t.voice = 0;
}

void SoundManager::StopAllMusic() {
    for (auto& t : music_) beginFadeOut(t);
    std::erase_if(music_, [](const MusicTrack& t) { return t.voice == 0; });
}

void SoundManager::StopMusic(VoiceId voice) {
    for (auto& t : music_)
        if (t.voice == voice) beginFadeOut(t);
    std::erase_if(music_, [](const MusicTrack& t) { return t.voice == 0; });
}

void SoundManager::onSceneUnloaded() {
    // Tracks kept across scenes play on; the others leave at their own fade-out length, which
    // later frames carry out.
    for (auto& t : music_)
        if (!t.keepAcrossScenes) beginFadeOut(t);
    std::erase_if(music_, [](const MusicTrack& t) { return t.voice == 0; });
}

const SoundManager::MusicTrack* SoundManager::track(VoiceId voice) const {
    for (const auto& t : music_)
        if (t.voice == voice) return &t;
    return nullptr;
}

bool SoundManager::isMusicPlaying() const {
    return std::any_of(music_.begin(), music_.end(), [](const MusicTrack& t) { return !t.fadingOut; });
}

void SoundManager::onAfterLateUpdate(World& world) {
    const uint64_t frame = world.time().frameCount;
    // Unscaled time keeps fades moving while the time scale is 0.
    const double dt = world.time().unscaledDeltaTime;
    for (auto& t : music_) {
        // A fade counts from the frame after the one that asked for it.
        bool started = t.startFrame != frame;
        float level = t.current;
        if (t.fadingOut) {
            if (started) t.fadeOutAge += dt;
            // Fading from 0.8 over 2 s gives 0.8 * (1 - 0.5 / 2) = 0.6 after half a second.
            // fadeOut is above 0 here, because beginFadeOut ends other tracks at once.
            level = t.fadeFrom * static_cast<float>(std::max(0.0, 1.0 - t.fadeOutAge / t.fadeOut));
            if (t.fadeOutAge >= t.fadeOut - kSlack) {
                backend_->stop(t.voice);
                t.voice = 0;
                continue;
            }
        } else if (started) {
            // One age serves both the fade-in and, for a tune that does not loop, the check for
            // its end.
            t.age += dt;
            if (t.fadeIn > 0) level = t.volume * static_cast<float>(std::min(1.0, t.age / t.fadeIn));
            if (!t.loop && t.age >= t.clip->seconds() - kSlack) {
                backend_->stop(t.voice);
                t.voice = 0;
                continue;
            }
        }
        // A steady track sends nothing, so the backend hears only of real changes.
        if (level != t.current) {
            t.current = level;
            backend_->setVolume(t.voice, level);
        }
    }
    std::erase_if(music_, [](const MusicTrack& t) { return t.voice == 0; });
}

void SoundManager::onQuit(World&) {
    // Stops every track at once, those in the middle of a fade included.
    for (auto& t : music_) backend_->stop(t.voice);
    music_.clear();
}

}  // namespace rp
