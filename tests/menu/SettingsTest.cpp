/*
 * Tests the settings panel's switches and, in the last test, the separate AudioSystem component.
 * SettingsWorld wires a closed panel, a test sets the record, and open() then makes the panel show
 * that record and stop time. A press goes through the panel's methods, and its results are read
 * from the record, the button pairs, the recorded sounds and the save. Record values have to be
 * set before open(), because the pairs are brought in line on opening.
 */
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/AudioSystem.h"
#include "menu/SettingPanel.h"
#include "platform/audio/AudioSource.h"

using namespace rp;
using namespace game;

namespace {

struct SettingsWorld : MenuWorld {
    SettingPanel* panel = nullptr;

    SettingsWorld() {
        auto& o = world.create("Setting Panel");
        // Kept off during the wiring, so that open() is the first time the panel comes on.
        o.setActive(false);
        panel = &o.add<SettingPanel>();
        panel->dataContainer = data;
        panel->btnclick = clip("click");
        panel->bGM = clip("menu music");
        // The fixture leaves all four objects as created; choosing one of each pair is the panel's
        // work.
        panel->soundOnBtn = &world.create("Sound On", &o);
        panel->soundOffBtn = &world.create("Sound Off", &o);
        panel->musicOnBtn = &world.create("Music On", &o);
        panel->musicOffBtn = &world.create("Music Off", &o);
    }
    // Waking what is pending lets the panel start up at once, without running a frame, so nothing
    // else in the world moves on.
    void open() {
        panel->object().setActive(true);
        world.wakePending();
    }
    // "on" or "off" by the pair's objects; anything else is a broken pair.
    static std::string shown(const Ref<SceneObject>& on, const Ref<SceneObject>& off) {
        // Exactly one object of a pair may be on. Equal states return a text that matches neither
        // expected word, so the comparison fails and names the problem.
        if (on->activeSelf() == off->activeSelf()) return "both or neither";
        return on->activeSelf() ? "on" : "off";
    }
    std::string soundShown() const { return shown(panel->soundOnBtn, panel->soundOffBtn); }
    std::string musicShown() const { return shown(panel->musicOnBtn, panel->musicOffBtn); }
    bool musicPlaying() { return world.system<SoundManager>().isMusicPlaying(); }
};

}  // namespace

// Tries all four combinations, each in a new world, so a switch that shows the other one's setting
// is caught by the mixed cases.
TEST(Settings, OpeningShowsEachSwitchAsTheRecordHasItAndFreezesPlay) {
    for (bool sound : {true, false}) {
        for (bool music : {true, false}) {
            SCOPED_TRACE(std::string("sound ") + (sound ? "on" : "off") + ", music " +
                         (music ? "on" : "off"));
            SettingsWorld f;
            f.record().sound = sound;
            f.record().music = music;
            f.open();
            EXPECT_EQ(f.soundShown(), sound ? "on" : "off");
            EXPECT_EQ(f.musicShown(), music ? "on" : "off");
            EXPECT_EQ(f.world.time().timeScale, 0.0f);
        }
    }
}

// Closing sets the time scale to 1 and does not return to the value found on opening, which is 0
// here.
TEST(Settings, ClosingResumesPlayEvenIfItWasPausedBefore) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        SettingsWorld f;
        f.record().sound = soundOn;
        f.world.time().timeScale = 0.0f;  // a pause screen under the panel
        f.open();
        f.panel->CloseBtn();
        EXPECT_FALSE(f.panel->object().activeSelf());
        EXPECT_EQ(f.world.time().timeScale, 1.0f);
        // Comparing whole lists demands exactly one click with sound on and none with it off.
        EXPECT_EQ(f.played(Channel::OneShot), (soundOn ? Names{"click"} : Names{}));
    }
}

// Argument 1 means on and 0 means off; another number leaves the record as it was but still saves
// it. The sound click follows the new setting: turning sound on is heard and turning it off is
// not. The music switch makes no click, even in the cases where sound is on.
TEST(Settings, SwitchesChangeTheRecordTheirButtonsAndTheSoundAndAlwaysSave) {
    struct Case {
        const char* name;
        bool music;  // the switch pressed: music, else sound
        int argument;
        bool soundBefore, musicBefore;
        bool soundAfter, musicAfter;
        Names clicks;
        bool musicPlaysAfter;
    };
    const std::vector<Case> cases = {
        {"sound on clicks although it was off", false, 1, false, true, true, true, {"click"}, true},
        {"sound off is silent", false, 0, true, true, false, true, {}, true},
        {"sound with 2 changes nothing", false, 2, true, false, true, false, {}, false},
        {"music off stops the music", true, 0, true, true, true, false, {}, false},
        {"music on starts it again", true, 1, true, false, true, true, {}, true},
        {"music with -1 changes nothing", true, -1, false, true, false, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsWorld f;
        f.record().sound = c.soundBefore;
        f.record().music = c.musicBefore;
        // Brings the playing music in line with the record first, so that "changes nothing" can be
        // checked against music that really plays.
        if (c.musicBefore) f.world.system<SoundManager>().PlayMusic(f.panel->bGM, 1, true, true, 1, 1);
        f.open();
        // Opening must not save, otherwise the save found after the press could not be credited to
        // the switch.
        ASSERT_FALSE(f.saved());

        if (c.music)
            f.panel->Music(c.argument);
        else
            f.panel->Sound(c.argument);

        EXPECT_EQ(f.record().sound, c.soundAfter);
        EXPECT_EQ(f.record().music, c.musicAfter);
        EXPECT_EQ(f.soundShown(), c.soundAfter ? "on" : "off");
        EXPECT_EQ(f.musicShown(), c.musicAfter ? "on" : "off");
        EXPECT_EQ(f.played(Channel::OneShot), c.clicks);
        EXPECT_EQ(f.musicPlaying(), c.musicPlaysAfter);
        ASSERT_TRUE(f.saved());
        // Compares the complete record, so a save written before the change was made would differ
        // and fail.
        EXPECT_EQ(*f.saved(), f.record());
    }
}

// Starts with music off, so the single track found afterwards must come from the switch.
TEST(Settings, MusicSwitchedOnIsTheMenuTuneLoopingAcrossScenesWithFades) {
    SettingsWorld f;
    f.record().music = false;
    f.open();
    f.panel->Music(1);
    auto& music = f.world.system<SoundManager>().music();
    // Fatal on purpose: the lines below read the first track, which would not exist in an empty
    // list.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip->name, "menu music");
    EXPECT_TRUE(music[0].loop);
    EXPECT_TRUE(music[0].keepAcrossScenes);
    EXPECT_EQ(music[0].fadeIn, 1.0f);
    EXPECT_EQ(music[0].fadeOut, 1.0f);
}

// Needs just the bare MenuWorld. It checks that one-off sounds share the effects source without
// replacing its clip or stopping it.
TEST(AudioSystem, PlaysMusicOnItsMusicSourceAndSoundsOverItsEffectsSource) {
    MenuWorld f;
    auto& o = f.world.create("Audio");
    auto& music = f.world.create("Music Source", &o).add<AudioSource>();
    auto& effects = f.world.create("Effects Source", &o).add<AudioSource>();
    effects.clip = MenuWorld::clip("hum");
    auto& audio = o.add<AudioSystem>();
    // The sources are handed over before the component wakes, and waking is what makes it
    // reachable through Instance().
    audio.setSources(&music, &effects);
    f.world.wakePending();
    EXPECT_EQ(AudioSystem::Instance(), &audio);

    audio.PlayMusic(MenuWorld::clip("tune"));
    EXPECT_EQ(music.clip->name, "tune");
    EXPECT_TRUE(music.isPlaying());

    effects.Play();
    // A position moves the effects source itself. The next call gives none and leaves the source
    // at (3, 0, 4), with the volume back at 1.
    audio.PlaySound(MenuWorld::clip("bang"), glm::vec3(3, 0, 4), 0.5f);
    audio.PlaySound(MenuWorld::clip("pop"));
    EXPECT_EQ(effects.transform().position(), glm::vec3(3, 0, 4));
    // The source's own sound goes on under the two.
    EXPECT_EQ(effects.clip->name, "hum");
    EXPECT_TRUE(effects.isPlaying());
    auto plays = f.recorder().plays(Channel::Source);
    // The order is tune, hum, bang, pop, so the two one-off sounds are at 2 and 3. The size check
    // is fatal because both are read by index.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[2].clip, "bang");
    EXPECT_EQ(plays[2].volume, 0.5f);
    EXPECT_FALSE(plays[2].loop);
    EXPECT_EQ(plays[3].clip, "pop");
    EXPECT_EQ(plays[3].volume, 1.0f);
}
