#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/SdlMixerAudio.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"

using namespace rp;

namespace {

ClipRef tone(const char* name, int samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 22050;  // not the device's rate: the mixer converts it
    c->samples.assign(static_cast<size_t>(samples), 0);
    for (int i = 0; i < samples; ++i)
        c->samples[static_cast<size_t>(i)] = static_cast<int16_t>((i % 50) * 400 - 10000);
    return c;
}

int silenceLines(const Log& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.rfind("audio: no sound device (", 0) == 0;
    return n;
}

struct AudioDriver {
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

}  // namespace

// A machine without sound still plays: every call is accepted, nothing sounds, and the
// player learns why from exactly one line however many sounds the game plays.
TEST(SdlMixerAudio, WithoutASoundDeviceTheGameRunsSilentWithOneLine) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        AudioDriver env(driver);
        World world(1);
        auto mixer = std::make_shared<SdlMixerAudio>(world.log());
        auto& sound = world.system<SoundManager>();
        sound.setBackend(mixer);
        const ClipRef clip = tone("step", 2000);
        VoiceId a = sound.PlayOneShot(clip);
        VoiceId b = sound.PlayMusic(clip, 0.5f, true);
        world.run(5);
        sound.StopAllMusic();
        world.run(5);
        EXPECT_GT(a, 0);
        EXPECT_NE(a, b);
        EXPECT_EQ(silenceLines(world.log()), 1) << ::testing::PrintToString(world.log().lines());
        sound.setBackend(nullptr);
    }
}

TEST(SdlMixerAudio, VoicesLoopUntilStoppedAndMusicIsNotCutByABurstOfSounds) {
    AudioDriver env("dummy");
    World world(1);
    SdlMixerAudio mixer(world.log());
    if (!mixer.audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    const ClipRef loop = tone("music", 44100);
    const ClipRef blip = tone("blip", 22050);
    VoiceId music = mixer.play(loop, 0.8f, true, Channel::Music);
    ASSERT_TRUE(mixer.playing(music));
    // More one-shots than there are channels: some are dropped, the music plays on.
    std::vector<VoiceId> shots;
    for (int i = 0; i < 40; ++i) shots.push_back(mixer.play(blip, 1.0f, false, Channel::OneShot));
    EXPECT_TRUE(mixer.playing(music));
    EXPECT_TRUE(mixer.playing(shots.front()));
    EXPECT_FALSE(mixer.playing(shots.back()));
    mixer.setVolume(music, 0.1f);
    mixer.stop(music);
    EXPECT_FALSE(mixer.playing(music));
    mixer.stop(music);  // twice is harmless
    mixer.stop(12345);  // never played
    // A second track starts on a music channel too, never on a one-shot's.
    VoiceId next = mixer.play(loop, 0.8f, true, Channel::Music);
    EXPECT_TRUE(mixer.playing(next));
}
