#include <stdexcept>

#include "content/audio/SoundBank.h"
#include "content/scenes/Scenes.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "data/Systems.h"
#include "level/GameController.h"
#include "platform/audio/SoundManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"
#include "services/FireBaseInitializer.h"
#include "support/LevelFixture.h"

namespace {

using testsupport::LevelWorld;

// A root object of the scene by name, shown or not.
rp::SceneObject& screen(rp::World& w, const std::string& name) {
    for (auto& o : w.objects())
        if (!o->parent() && o->name == name && !o->pendingDestroy()) return *o;
    throw std::runtime_error("no screen " + name);
}

rp::SceneObject* descendant(rp::SceneObject& from, const std::string& name) {
    for (rp::SceneObject* c : from.children()) {
        if (c->name == name) return c;
        if (rp::SceneObject* found = descendant(*c, name)) return found;
    }
    return nullptr;
}

void click(rp::World& w, const std::string& on, const std::string& button) {
    rp::SceneObject* b = descendant(screen(w, on), button);
    ASSERT_TRUE(b && b->get<rp::Button>()) << button;
    b->get<rp::Button>()->Click();
}

// The scenes as the app runs them: the start scene, its loading screen into the level,
// and "Play again" from the level's pause screen.
TEST(Scenes, TheStartLeadsToTheLevelWhoseScreensPlayItAgainOrGoToTheMenu) {
    LevelWorld lw(3);
    auto& scenes = lw.world.system<rp::SceneManager>();
    content::registerScenes(scenes);
    ASSERT_GE(scenes.indexOf("start"), 0);
    ASSERT_EQ(scenes.indexOf("menu"), scenes.indexOf("start") + 1);
    ASSERT_EQ(scenes.indexOf("level"), scenes.indexOf("start") + 2);
    scenes.loadNow(scenes.indexOf("start"));
    for (int f = 0; f < 60 * 5 && scenes.activeSceneName() != "level"; ++f) lw.frames(1);
    ASSERT_EQ(scenes.activeSceneName(), "level");
    // What the start scene keeps for the whole run.
    EXPECT_TRUE(lw.world.findFirst<game::FireBaseInitializer>());
    EXPECT_TRUE(game::AdsManager::Instance);
    EXPECT_TRUE(lw.world.findFirst<game::Systems>());

    lw.seconds(9.0f);  // the intro, then play
    rp::Ref<game::GameController> first = game::GameController::Instance();
    ASSERT_TRUE(first);
    ASSERT_NO_FATAL_FAILURE(click(lw.world, "Play Canvas", "Pause Button"));
    lw.frames(1);
    EXPECT_TRUE(screen(lw.world, "Pause Panel").activeInHierarchy());
    EXPECT_EQ(lw.world.time().timeScale, 0.0f);
    ASSERT_NO_FATAL_FAILURE(click(lw.world, "Pause Panel", "Resume"));
    EXPECT_FALSE(screen(lw.world, "Pause Panel").activeInHierarchy());
    EXPECT_EQ(lw.world.time().timeScale, 1.0f);

    ASSERT_NO_FATAL_FAILURE(click(lw.world, "Play Canvas", "Pause Button"));
    ASSERT_NO_FATAL_FAILURE(click(lw.world, "Pause Panel", "Play Again"));
    const int loads = scenes.loadsCompleted();
    for (int f = 0; f < 60 * 3 && scenes.loadsCompleted() == loads; ++f) lw.frames(1);
    ASSERT_EQ(scenes.loadsCompleted(), loads + 1);
    lw.frames(2);
    EXPECT_EQ(scenes.activeSceneName(), "level");
    EXPECT_FALSE(first) << "the level that was paused is gone";
    ASSERT_TRUE(game::GameController::Instance());
    EXPECT_FALSE(game::GameController::Instance()->gameOver);
    EXPECT_EQ(lw.world.time().timeScale, 1.0f);
    EXPECT_FALSE(screen(lw.world, "Pause Panel").activeInHierarchy());

    // To the menu and back through its Play.
    lw.seconds(9.0f);
    ASSERT_NO_FATAL_FAILURE(click(lw.world, "Play Canvas", "Pause Button"));
    ASSERT_NO_FATAL_FAILURE(click(lw.world, "Pause Panel", "Menu"));
    for (int f = 0; f < 60 * 3 && scenes.activeSceneName() != "menu"; ++f) lw.frames(1);
    ASSERT_EQ(scenes.activeSceneName(), "menu");
    lw.frames(30);
    rp::Button* play = nullptr;
    for (auto* b : lw.world.findAll<rp::Button>())
        if (b->object().name == "Play Button") play = b;
    ASSERT_TRUE(play);
    play->Click();
    for (int f = 0; f < 60 * 5 && scenes.activeSceneName() != "level"; ++f) lw.frames(1);
    EXPECT_EQ(scenes.activeSceneName(), "level");
    EXPECT_EQ(lw.errors(), std::vector<std::string>{});
}

// The music voices that can be heard: playing and not faded to silence.
std::vector<std::string> audibleMusic(rp::World& w) {
    const rp::RecorderBackend& rec = *w.system<rp::SoundManager>().recorder();
    std::vector<std::string> out;
    for (rp::VoiceId v : rec.liveVoices(rp::Channel::Music))
        if (rec.voice(v)->volume > 0.0f) out.push_back(rec.voice(v)->clip);
    return out;
}

// From the start through the menu into the level and back to the menu, as a player goes:
// one tune is heard at a time, the menu's in the menu and the level's in play.
TEST(Scenes, OneTuneIsHeardAtATimeFromTheStartThroughTheMenuAndTheLevelBack) {
    LevelWorld lw(5);
    auto& scenes = lw.world.system<rp::SceneManager>();
    content::SceneOptions options;
    options.afterStart = "menu";
    content::registerScenes(scenes, options);
    const std::string menuTune = content::soundBank().menuMusic->name;
    const std::string levelTune = content::soundBank().levelMusic->name;
    ASSERT_NE(menuTune, levelTune);
    int frame = 0;
    // Steps frames, checking each one: a cross-fade hears two tunes at most, and once it
    // has ended only one is heard.
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            lw.frames(1);
            const auto heard = audibleMusic(lw.world);
            ASSERT_LE(heard.size(), 2u) << "frame " << frame;
            if (lw.world.system<rp::SoundManager>().music().size() <= 1) {
                ASSERT_LE(heard.size(), 1u) << "frame " << frame;
            }
        }
    };
    auto until = [&](const std::string& scene) {
        for (int f = 0; f < 60 * 6 && scenes.activeSceneName() != scene; ++f) play(1);
        ASSERT_EQ(scenes.activeSceneName(), scene);
    };
    scenes.loadNow(scenes.indexOf("start"));
    ASSERT_NO_FATAL_FAILURE(until("menu"));
    ASSERT_NO_FATAL_FAILURE(play(120));
    EXPECT_EQ(audibleMusic(lw.world), std::vector<std::string>{menuTune});

    rp::Button* start = nullptr;
    for (auto* b : lw.world.findAll<rp::Button>())
        if (b->object().name == "Play Button") start = b;
    ASSERT_TRUE(start);
    start->Click();
    ASSERT_NO_FATAL_FAILURE(until("level"));
    ASSERT_NO_FATAL_FAILURE(play(60 * 11));  // the intro, then a little play
    EXPECT_EQ(audibleMusic(lw.world), std::vector<std::string>{levelTune});

    ASSERT_NO_FATAL_FAILURE(click(lw.world, "Play Canvas", "Pause Button"));
    ASSERT_NO_FATAL_FAILURE(click(lw.world, "Pause Panel", "Menu"));
    ASSERT_NO_FATAL_FAILURE(until("menu"));
    ASSERT_NO_FATAL_FAILURE(play(120));
    EXPECT_EQ(audibleMusic(lw.world), std::vector<std::string>{menuTune});
    EXPECT_EQ(lw.errors(), std::vector<std::string>{});
}

}  // namespace
