/*
 * Runs the level and the start scene frame by frame, then asks the sound manager's recorder which
 * clips were played on a channel. Clips are matched by name against the sound bank. A play counts
 * from the moment it is recorded, whether or not the clip can still be heard when the test looks.
 */
#include <algorithm>

#include "content/audio/SoundBank.h"
#include "content/scenes/Scenes.h"
#include "platform/audio/SoundManager.h"
#include "platform/scene/SceneManager.h"
#include "support/LevelFixture.h"

namespace {

using testsupport::LevelWorld;

// Names come out in the recorder's order, which the loading tune test relies on when it takes
// front() as the first tune and back() as the latest.
std::vector<std::string> played(rp::World& w, rp::Channel channel) {
    std::vector<std::string> names;
    for (auto& call : w.system<rp::SoundManager>().recorder()->plays(channel)) names.push_back(call.clip);
    return names;
}

bool has(const std::vector<std::string>& names, const rp::ClipRef& clip) {
    return std::find(names.begin(), names.end(), clip->name) != names.end();
}

// A prop on his head is heard as its knock and his own "ouch".
TEST(SoundsInPlay, AHitOnTheHusbandIsHisKnockAndHisOuch) {
    LevelWorld lw(2);
    lw.build();
    lw.seconds(10.0f);
    lw.input->press(rp::Key::Space);
    lw.seconds(1.5f);
    // The sounds mean something only if the throw landed, and landed once, so this stops the test
    // before they are checked.
    ASSERT_EQ(lw.world.log().count("Hit called"), 1);
    const auto shots = played(lw.world, rp::Channel::OneShot);
    const content::SoundBank& bank = content::soundBank();
    EXPECT_TRUE(has(shots, bank.hurt)) << "his ouch";
    EXPECT_TRUE(has(shots, bank.husbandHit1)) << "the knock";
}

// The start, with its loading screen, plays the loading tune, and the menu's takes over.
TEST(SoundsInPlay, TheLoadingTunePlaysThroughTheStartUntilTheMenusTakesOver) {
    LevelWorld lw(1);
    auto& scenes = lw.world.system<rp::SceneManager>();
    content::SceneOptions options;
    options.afterStart = "menu";
    content::registerScenes(scenes, options);
    scenes.loadNow(scenes.indexOf("start"));
    // Gives up after 360 frames, and the assertion below then reports the scene it got stuck in.
    for (int f = 0; f < 60 * 6 && scenes.activeSceneName() != "menu"; ++f) lw.frames(1);
    ASSERT_EQ(scenes.activeSceneName(), "menu");
    lw.seconds(2.0f);
    const auto tunes = played(lw.world, rp::Channel::Music);
    const content::SoundBank& bank = content::soundBank();
    ASSERT_FALSE(tunes.empty());
    EXPECT_EQ(tunes.front(), bank.loadingMusic->name);
    EXPECT_EQ(tunes.back(), bank.menuMusic->name);
}

}  // namespace
