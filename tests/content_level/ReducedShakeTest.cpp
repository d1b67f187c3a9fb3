#include <stdexcept>

#include "content/scenes/Scenes.h"
#include "platform/media/FollowRig.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "runner/CineMachineShake.h"
#include "support/LevelFixture.h"

namespace {

using testsupport::LevelWorld;

// Presses a button on screen by its object's name.
void press(rp::World& w, const std::string& name) {
    for (auto* b : w.findAll<rp::Button>())
        if (b->object().name == name && b->object().activeInHierarchy()) return b->Click();
    throw std::runtime_error("no button " + name + " on screen");
}

bool shown(rp::World& w, const std::string& name) {
    return w.find(name) != nullptr;
}

// A screen of the scene by name, shown or not.
rp::SceneObject& screen(rp::World& w, const std::string& name) {
    for (auto& o : w.objects())
        if (!o->parent() && o->name == name && !o->pendingDestroy()) return *o;
    throw std::runtime_error("no screen " + name);
}

// The level's camera shake after a hit of the wife's strength, and the switch as shown.
struct LevelShake {
    float amplitude;
    bool switchShowsOn;
};

LevelShake levelShake(rp::World& w) {
    w.system<rp::SceneManager>().loadNow(w.system<rp::SceneManager>().indexOf("level"));
    for (int f = 0; f < 10; ++f) w.step(testsupport::kFrame);
    game::CineMachineShake* shake = game::CineMachineShake::Instance();
    if (!shake) throw std::runtime_error("no shake in the level");
    shake->ShakeCamera(1.6f, 0.35f);
    const float amplitude = shake->cinemachineVirtual->amplitudeGain;
    screen(w, "Setting Panel").setActive(true);
    const bool on = shown(w, "Less shake On");
    screen(w, "Setting Panel").setActive(false);
    return {amplitude, on};
}

}  // namespace

// A player turns the shake down in the menu's settings, plays, quits; the next run
// remembers it, and the level's own settings turn it back up for the run after.
TEST(ReducedShake, TheSwitchIsRememberedAcrossRunsFromTheMenuAndTheLevel) {
    LevelWorld first(2);
    auto& scenes = first.world.system<rp::SceneManager>();
    content::registerScenes(scenes);
    scenes.loadNow(scenes.indexOf("menu"));
    first.frames(2);
    press(first.world, "Setting Button");
    first.frames(1);
    EXPECT_TRUE(shown(first.world, "Less shake Off Button"));
    press(first.world, "Less shake Off Button");
    EXPECT_TRUE(shown(first.world, "Less shake On Button"));
    EXPECT_FALSE(shown(first.world, "Less shake Off Button"));
    EXPECT_EQ(first.world.system<rp::PreferenceStore>().getInt("ReducedShake"), 1);

    struct Run {
        const char* what;
        const char* press;  // in the level's settings, after looking
        float amplitude;
        bool showsOn;
    } runs[] = {{"the run after the menu turned it down", "Less shake On", 0.32f, true},
                {"the run after the level gave it back", nullptr, 1.6f, false}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        rp::World next(3);
        next.system<rp::SaveStore>().setDirectory(first.saves);
        next.system<rp::AnalyticsSdk>().setDirectory(first.saves);
        content::registerScenes(next.system<rp::SceneManager>());
        LevelShake seen = levelShake(next);
        EXPECT_FLOAT_EQ(seen.amplitude, r.amplitude);
        EXPECT_EQ(seen.switchShowsOn, r.showsOn);
        if (r.press) {
            screen(next, "Setting Panel").setActive(true);
            press(next, r.press);
            game::CineMachineShake::Instance()->ShakeCamera(1.6f, 0.35f);
            EXPECT_FLOAT_EQ(game::CineMachineShake::Instance()->cinemachineVirtual->amplitudeGain, 1.6f)
                << "the switch reaches the live shake at once";
        }
        EXPECT_EQ(next.log().errors(), std::vector<std::string>{});
        next.quit();
    }
    EXPECT_EQ(first.errors(), std::vector<std::string>{});
}
