#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/System.h"

namespace rp {

class World;

// One-shot sounds, interface sounds and music. Music fades run on real time, so a
// paused game (time scale 0) still fades its music in and out. A bad call (no clip) is
// logged and plays nothing.
class SoundManager : public System {
public:
    SystemOrder order() const override { return SystemOrder::Sound; }
    struct MusicTrack {
        VoiceId voice = 0;
        ClipRef clip;
        float volume = 1;   // the level it fades in to
        float current = 0;  // the level now
        bool loop = true;
        bool keepAcrossScenes = false;
        float fadeIn = 0, fadeOut = 0;
        bool fadingOut = false;
        double age = 0;  // real seconds since it started
        float fadeFrom = 0;
        double fadeOutAge = 0;
        uint64_t startFrame = 0;  // the frame it started or began fading out
    };

    explicit SoundManager(World& world);
    ~SoundManager() override;

    // The recorder is the default; the window installs the mixer.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The backend as a recorder, or null when another one is installed.
    RecorderBackend* recorder() const { return dynamic_cast<RecorderBackend*>(backend_.get()); }

    VoiceId PlayOneShot(const ClipRef& clip, float volume = 1);
    VoiceId PlayInterface(const ClipRef& clip, float volume = 1);
    // Music is one track. A new tune fades in from silence over fadeIn real seconds while
    // every other track fades out over its own fade-out (a cross-fade); fadeOut is kept
    // for when this one is stopped or replaced. Asking for the clip already playing goes
    // on without a restart (the track takes the new settings); one on its way out turns
    // back and fades in again from where it had fallen to.
    VoiceId PlayMusic(ClipRef clip, float volume = 1, bool loop = true, bool keepAcrossScenes = false,
                      float fadeIn = 0, float fadeOut = 0);
    // Each playing track fades out over its own fade-out time, then stops.
    void StopAllMusic();
    void StopMusic(VoiceId voice);
    // Called by the scene manager when a scene goes: music not kept across scenes
    // stops (with its fade-out).
    void onSceneUnloaded();

    const std::vector<MusicTrack>& music() const { return music_; }
    const MusicTrack* track(VoiceId voice) const;
    // Music playing and not on its way out.
    bool isMusicPlaying() const;

    void onAfterLateUpdate(World& world) override;
    void onQuit(World& world) override;

private:
    VoiceId playSound(const ClipRef& clip, float volume, Channel kind, const char* what);
    void beginFadeOut(MusicTrack& t);

    World& world_;
    std::shared_ptr<AudioBackend> backend_;
    std::vector<MusicTrack> music_;
};

}  // namespace rp
