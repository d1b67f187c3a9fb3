/*
 * Checks what SoundManager and AudioSource ask of the audio backend, using a recorder that notes
 * calls and keeps the volume and stopped flag of its voices. A test starts sounds through the
 * manager or a source, steps the world in 0.1 s frames so that fades and clip ends can take
 * effect, then reads the recorder. Music gets most of the attention: fades in real seconds, one
 * tune giving way to another, and which tracks outlive a change of scene. The longest test plays
 * whole routes through the scenes from a table and checks what is heard on the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

using namespace rp;

namespace {

constexpr float kFrame = 0.1f;  // round real seconds make the fade arithmetic readable

// Makes a silent clip whose length lies only in its sample count: at 100 samples a second, 0.5 s
// is 50 samples. The samples can all be zero because the tests look at the calls, not the sound.
ClipRef clip(const std::string& name, double seconds = 10) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 100;
    c->samples.assign(static_cast<size_t>(seconds * 100), 0);
    return c;
}

struct Sound : ::testing::Test {
    World world{1};
    SoundManager& sound = world.system<SoundManager>();
    RecorderBackend& rec = *sound.recorder();

    // The voice must be one the recorder knows, as the pointer is used without a check. A stopped
    // voice can still be looked up, which is how the tests see that it ended.
    float volumeOf(VoiceId v) const { return rec.voice(v)->volume; }
    bool stopped(VoiceId v) const { return rec.voice(v)->stopped; }
};

}  // namespace

TEST_F(Sound, EachKindOfSoundReachesTheBackendAsItsOwnChannel) {
    // Brings the frame count to 1, the frame that the recorded calls are expected to carry.
    world.step(kFrame);
    sound.PlayOneShot(clip("coin"), 0.5f);
    sound.PlayInterface(clip("click"));
    VoiceId music = sound.PlayMusic(clip("theme"), 0.8f);
    ASSERT_EQ(rec.calls().size(), 3u);
    struct Want {
        Channel kind;
        const char* clip;
        float volume;
        bool loop;
    } want[] = {{Channel::OneShot, "coin", 0.5f, false},
                {Channel::Interface, "click", 1.0f, false},
                {Channel::Music, "theme", 0.8f, true}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& c = rec.calls()[i];
        EXPECT_EQ(c.op, RecorderBackend::Op::Play);
        EXPECT_EQ(c.kind, want[i].kind);
        EXPECT_EQ(c.clip, want[i].clip);
        EXPECT_FLOAT_EQ(c.volume, want[i].volume);
        EXPECT_EQ(c.loop, want[i].loop);
        EXPECT_EQ(c.frame, 1u);
    }
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_EQ(rec.liveVoices(Channel::Music), std::vector<VoiceId>{music});
}

TEST_F(Sound, MusicFadesInAndOutOverRealSecondsEvenWhilePaused) {
    // After the volume come the loop flag, whether the track is kept across scenes, and the
    // fade-in and fade-out in seconds.
    VoiceId m = sound.PlayMusic(clip("theme"), 0.8f, true, false, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(m), 0.0f);
    world.time().timeScale = 0;  // a paused game still fades its music
    struct Step {
        int frames;
        float volume;
    } fadeIn[] = {{1, 0.08f}, {4, 0.4f}, {5, 0.8f}, {5, 0.8f}};
    // Each frame adds a tenth of 0.8: 0.08 after one, 0.4 after five, 0.8 after ten, and it holds
    // there for the last five.
    for (auto s : fadeIn) {
        world.run(s.frames, kFrame);
        EXPECT_NEAR(volumeOf(m), s.volume, 1e-4f);
    }
    sound.StopAllMusic();
    // A track on its way out no longer counts as playing, though its voice still sounds. Two
    // frames into the 0.5 s fade-out, 0.8 has dropped by two fifths to 0.48.
    EXPECT_FALSE(sound.isMusicPlaying());
    world.run(2, kFrame);
    EXPECT_NEAR(volumeOf(m), 0.48f, 1e-4f);
    EXPECT_FALSE(stopped(m));
    world.run(3, kFrame);
    EXPECT_TRUE(stopped(m));
    EXPECT_TRUE(sound.music().empty());
}

TEST_F(Sound, StopAllMusicFadesEachTrackWithItsOwnFadeOut) {
    VoiceId quick = sound.PlayMusic(clip("a"), 1, true, false, 0, 0);
    VoiceId slow = sound.PlayMusic(clip("b"), 1, true, false, 0, 1.0f);
    world.step(kFrame);
    sound.StopAllMusic();
    EXPECT_TRUE(stopped(quick));  // no fade-out: silent at once
    EXPECT_FALSE(stopped(slow));
    world.run(5, kFrame);
    EXPECT_NEAR(volumeOf(slow), 0.5f, 1e-4f);
    world.run(5, kFrame);
    EXPECT_TRUE(stopped(slow));
}

TEST_F(Sound, MusicThatDoesNotLoopEndsWithItsClip) {
    // The clip lasts five frames, so the checks sit one frame before its end and one after.
    VoiceId m = sound.PlayMusic(clip("jingle", 0.5), 1, false);
    world.run(4, kFrame);
    EXPECT_FALSE(stopped(m));
    world.run(2, kFrame);
    EXPECT_TRUE(stopped(m));
    EXPECT_FALSE(sound.isMusicPlaying());
}

TEST_F(Sound, AskingAgainForTheMusicPlayingDoesNotDoubleIt) {
    ClipRef theme = clip("theme");
    VoiceId first = sound.PlayMusic(theme, 0.5f, true, true);
    world.step(kFrame);
    // The running voice is handed back with the new volume, and the backend gets no second play
    // call.
    VoiceId second = sound.PlayMusic(theme, 0.7f, true, true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(rec.plays(Channel::Music).size(), 1u);
    EXPECT_FLOAT_EQ(volumeOf(first), 0.7f);
    // Once it is on its way out, asking again starts it afresh.
    sound.StopMusic(first);
    EXPECT_NE(sound.PlayMusic(theme), first);
}

TEST_F(Sound, ASceneSwapStopsTheMusicNotKeptAcrossScenes) {
    auto& scenes = world.system<SceneManager>();
    ClipRef sceneTheme = clip("scene"), keptTheme = clip("kept");
    // The scene builders below write these by reference, so each holds the voice started by the
    // latest load of its scene.
    VoiceId kept = 0, dropped = 0;
    scenes.addScene("own music",
                    [&](World&) { dropped = sound.PlayMusic(sceneTheme, 1, true, false, 0, 0.3f); });
    scenes.addScene("kept music", [&](World&) { kept = sound.PlayMusic(keptTheme, 1, true, true); });
    scenes.addScene("quiet", [](World&) {});
    // Scenes are numbered in the order they were added: 0 has its own music, 1 keeps its music, 2
    // is quiet.
    scenes.loadNow(0);
    world.step(kFrame);
    scenes.loadNow(2);
    // The swap starts the track's own 0.3 s fade-out instead of cutting it, so three more frames
    // are needed to stop it.
    EXPECT_FALSE(stopped(dropped));  // fading out
    world.run(3, kFrame);
    EXPECT_TRUE(stopped(dropped));
    EXPECT_TRUE(sound.music().empty());

    scenes.loadNow(1);
    world.step(kFrame);
    scenes.loadNow(2);
    world.run(3, kFrame);
    EXPECT_FALSE(stopped(kept));
    ASSERT_EQ(sound.music().size(), 1u);
    EXPECT_EQ(sound.music()[0].voice, kept);
}

TEST_F(Sound, AMissingClipIsLoggedAndPlaysNothing) {
    // Zero stands for no voice. The backend isn't called, and each method logs the error under its
    // own name.
    EXPECT_EQ(sound.PlayOneShot(nullptr), 0);
    EXPECT_EQ(sound.PlayMusic(nullptr), 0);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(world.log().errors(), (std::vector<std::string>{"error: SoundManager.PlayOneShot: no clip",
                                                              "error: SoundManager.PlayMusic: no clip"}));
}

TEST_F(Sound, AnAudioSourcePlaysForItsClipsLengthAndStopsWithItsObject) {
    auto& src = world.create("radio").add<AudioSource>();
    src.clip = clip("hum", 0.3);
    world.step(kFrame);
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(rec.plays(Channel::Source).size(), 1u);
    world.run(3, kFrame);
    EXPECT_FALSE(src.isPlaying());

    src.loop = true;
    src.Play();
    VoiceId v = src.voice();
    // Changed after Play, so the source must pass its volume on to a voice that is already
    // sounding.
    src.volume = 0.25f;
    world.run(10, kFrame);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FLOAT_EQ(volumeOf(v), 0.25f);
    // Switching the object off stops the voice at once, without waiting for a frame.
    src.object().setActive(false);
    EXPECT_TRUE(stopped(v));
    EXPECT_FALSE(src.isPlaying());
}

namespace {

// The music voices that can be heard: playing and not faded to silence.
std::vector<std::string> audibleMusic(const RecorderBackend& rec) {
    std::vector<std::string> out;
    // A voice that has just begun its fade-in is live at volume zero, so being live is not enough
    // to count as heard.
    for (VoiceId v : rec.liveVoices(Channel::Music))
        if (rec.voice(v)->volume > 0.0f) out.push_back(rec.voice(v)->clip);
    return out;
}

// Music as the game asks for it: the menu's and the level's tunes, kept across scenes,
// each with a one-second fade either way.
struct Route {
    const char* name;
    struct Step {
        // Frames count from 1 and must rise from step to step: the loop waits for the next step's
        // exact frame, so one out of order would hold up all those after it.
        int frame;
        void (*act)(World&, const ClipRef& menu, const ClipRef& level);
        const char* tune;  // what alone is heard once this step's fades are over; "" silence
    };
    std::vector<Step> steps;
    size_t plays;  // music voices started over the whole route
};

void menuTune(World& w, const ClipRef& menu, const ClipRef&) {
    w.system<SoundManager>().PlayMusic(menu, 1, true, true, 1, 1);
}
void levelTune(World& w, const ClipRef&, const ClipRef& level) {
    w.system<SoundManager>().PlayMusic(level, 1, true, true, 1, 1);
}
void toLevel(World& w, const ClipRef&, const ClipRef&) {
    w.system<SceneManager>().loadNow(w.system<SceneManager>().indexOf("level"));
}
// The pause screen freezes the game and its "Main menu" loads the menu, whose music asks
// for the menu's tune.
void pauseThenMenu(World& w, const ClipRef& menu, const ClipRef& level) {
    w.time().timeScale = 0;
    w.system<SceneManager>().loadNow(w.system<SceneManager>().indexOf("menu"));
    // Called by hand because the scenes in the route test have empty builders and start no music
    // themselves.
    menuTune(w, menu, level);
}
void musicOff(World& w, const ClipRef&, const ClipRef&) {
    w.system<SoundManager>().StopAllMusic();
}

}  // namespace

TEST_F(Sound, MusicIsOneTrackOnEveryRouteThroughTheScenes) {
    // The play counts tell a new voice from a reused one. In the last route the menu's tune is
    // asked back four frames into its fade-out and its old voice turns round, so there are two
    // plays. In the pause route that voice has long stopped by frame 50, so a third is started.
    const Route routes[] = {
        {"menu tune, then the level's",
         {{1, menuTune, "menu"}, {30, toLevel, "menu"}, {40, levelTune, "level"}},
         2},
        {"level, pause, main menu",
         {{1, menuTune, "menu"},
          {20, toLevel, "menu"},
          {25, levelTune, "level"},
          {50, pauseThenMenu, "menu"}},
         3},
        {"the same tune asked twice goes on", {{1, levelTune, "level"}, {30, levelTune, "level"}}, 1},
        {"music off, then on", {{1, levelTune, "level"}, {30, musicOff, ""}, {50, levelTune, "level"}}, 2},
        {"a tune asked back while it fades out turns back",
         {{1, menuTune, "menu"}, {30, levelTune, "level"}, {34, menuTune, "menu"}},
         2},
    };
    constexpr int kFade = 11;  // a one-second fade at 0.1 s frames ends on the eleventh frame
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        // Each route gets a world of its own, so no voice or play count carries over from the
        // route before.
        World w{1};
        auto& s = w.system<SoundManager>();
        auto& scenes = w.system<SceneManager>();
        scenes.addScene("menu", [](World&) {});
        scenes.addScene("level", [](World&) {});
        scenes.loadNow(0);
        ClipRef menu = clip("menu"), level = clip("level");
        const char* tune = "";
        int settled = 0;
        size_t next = 0;
        for (int frame = 1; frame <= 90; ++frame) {
            w.step(kFrame);
            if (next < r.steps.size() && r.steps[next].frame == frame) {
                // The step acts after its frame has run, so its fades first move on the next
                // frame.
                r.steps[next].act(w, menu, level);
                tune = r.steps[next].tune;
                // A step taken before the last one has settled restarts the wait: with steps at 30
                // and 34, checking begins at 45 and the tune of step 30 is never tested alone.
                settled = frame + kFade;
                ++next;
            }
            const auto heard = audibleMusic(*s.recorder());
            SCOPED_TRACE(frame);
            // During a change one tune fades in while another fades out, but a third must never be
            // heard.
            ASSERT_LE(heard.size(), 2u);
            if (frame < settled) continue;
            if (*tune)
                EXPECT_EQ(heard, std::vector<std::string>{tune});
            else
                EXPECT_TRUE(heard.empty());
            // This counts silent voices too, so a faded track has to be stopped, not just turned
            // down to nothing.
            EXPECT_EQ(s.recorder()->liveVoices(Channel::Music).size(), *tune ? 1u : 0u);
        }
        EXPECT_EQ(s.recorder()->plays(Channel::Music).size(), r.plays);
    }
}

TEST_F(Sound, ANewTuneFadesInWhileTheOldOneFadesOutOverItsOwnFadeOut) {
    VoiceId old = sound.PlayMusic(clip("menu"), 1, true, true, 0, 0.5f);
    world.step(kFrame);
    // Asking for another tune is enough to send the first one out; nobody calls StopMusic. The old
    // track uses the 0.5 s it was started with, not the 1 s given here.
    VoiceId fresh = sound.PlayMusic(clip("level"), 0.8f, true, true, 1.0f, 1.0f);
    struct Step {
        int frames;
        float old, fresh;
    } steps[] = {{1, 0.8f, 0.08f}, {2, 0.4f, 0.24f}, {2, -1, 0.4f}, {5, -1, 0.8f}};  // -1: stopped
    for (auto st : steps) {
        world.run(st.frames, kFrame);
        EXPECT_EQ(stopped(old), st.old < 0);
        if (st.old >= 0) {
            EXPECT_NEAR(volumeOf(old), st.old, 1e-4f);
        }
        EXPECT_NEAR(volumeOf(fresh), st.fresh, 1e-4f);
    }
    EXPECT_EQ(sound.music().size(), 1u);
}
