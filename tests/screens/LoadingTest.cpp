/*
 * Checks a loading screen that loads a scene when switched on, and a bar that fills itself in
 * fixed steps. The fixture registers two scenes by index, and both contain a switched-off loading
 * screen, so a test loads a scene, switches its screen on and steps the world until the target is
 * in. Loading replaces the scene's objects, so the screen is looked up again at each use instead
 * of being kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LoadingBar.h"
#include "level/LoadingScreen.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

using namespace rp;
using game::LoadingBar;
using game::LoadingScreen;

namespace {

constexpr float kFrame = 1.0f / 60;

// Two scenes: "menu" holds a loading screen (switched off) set up for `target`, "level"
// holds one marker object per build.
struct LoadingFixture : ::testing::Test {
    World world{5};
    SceneManager& scenes = world.system<SceneManager>();
    int levelBuilds = 0;
    int target = 1;

    LoadingFixture() {
        scenes.addScene("menu", [this](World& w) { buildScreen(w); });
        scenes.addScene("level", [this](World& w) {
            // The number in the name tells one build of the scene from the next, which shows
            // whether a reload replaced the old objects.
            w.create("level " + std::to_string(++levelBuilds));
            buildScreen(w);
        });
    }
    void buildScreen(World& w) {
        auto& screen = w.create("LoadingScreen");
        auto& bar = w.create("Fill", &screen);
        auto& image = bar.add<Image>();
        image.setFillAmount(0.77f);  // authored look; the load's progress replaces it
        auto& loading = screen.add<LoadingScreen>();
        loading.fillBar = &image;
        // The target is copied while the scene is built, so a change to it has to come before the
        // load.
        loading.sceneIndex = target;
        screen.setActive(false);
    }
    SceneObject& screen() {
        for (auto& o : world.objects())
            if (o->name == "LoadingScreen") return *o;
        throw MissingReference("no loading screen");
    }
    float fill() { return screen().getInChildren<Image>(true)->fillAmount(); }
};

}  // namespace

TEST_F(LoadingFixture, TheBarFollowsTheLoadUntilTheSceneIsIn) {
    scenes.loadNow(0);
    world.step(kFrame);
    screen().setActive(true);
    std::vector<float> fills;
    for (int i = 0; i < 60 && scenes.activeScene() == 0; ++i) {
        // The fill is read before the step, while the menu is still shown. After the switch,
        // fill() would find the new scene's untouched bar at 0.77 and spoil the sequence.
        fills.push_back(fill());
        world.step(kFrame);
    }
    ASSERT_EQ(scenes.activeSceneName(), "level");
    EXPECT_EQ(levelBuilds, 1);
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills.front(), 0.0f) << "the first test comes in the frame the load starts";
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_GT(fills.back(), 0.5f);
}

TEST_F(LoadingFixture, LoadingTheShownSceneStartsItAfresh) {
    // Index 1 is also the screen's target, so switching it on asks for the scene that is already
    // shown.
    scenes.loadNow(1);
    ASSERT_EQ(levelBuilds, 1);
    world.step(kFrame);
    screen().setActive(true);
    world.run(40, kFrame);
    EXPECT_EQ(scenes.activeSceneName(), "level");
    EXPECT_EQ(levelBuilds, 2);
    EXPECT_NE(world.find("level 2"), nullptr);
    EXPECT_EQ(world.find("level 1"), nullptr);
}

TEST(LoadingBarTest, FillsInFiveStepsToExactlyFull) {
    struct Case {
        const char* name;
        float authoredFill;
        std::vector<std::string> texts;
    };
    // A half bar gives the same five texts as an empty one, so filling starts over from nothing. A
    // bar that is already full writes no text at all.
    const std::vector<Case> cases = {
        {"empty bar", 0.0f, {"20%", "40%", "60%", "80%", "100%"}},
        {"half bar", 0.5f, {"20%", "40%", "60%", "80%", "100%"}},
        {"full bar", 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world{1};
        auto& o = world.create("Bar");
        auto& image = o.add<Image>();
        image.setFillAmount(c.authoredFill);
        auto& label = o.add<TextLabel>();
        label.text = "untouched";
        auto& bar = o.add<LoadingBar>();
        bar.barFill = &image;
        bar.value = &label;

        std::vector<std::string> texts;
        for (int i = 0; i < 20; ++i) {
            world.step(kFrame);
            // Notes a text only when it changes, so a step lasting several frames is listed once.
            if (label.text != "untouched" && (texts.empty() || texts.back() != label.text))
                texts.push_back(label.text);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(world.log().count("Work"), 1);
        if (!c.texts.empty()) {
            // The comparison is exact, so a fill left just short of 1 by rounding would fail.
            EXPECT_EQ(image.fillAmount(), 1.0f);
        }
        // Switching the object off and on would log "Work" again if the start were tied to
        // enabling.
        o.setActive(false);
        o.setActive(true);
        world.run(5, kFrame);
        EXPECT_EQ(world.log().count("Work"), 1) << "once per object";
    }
}
