/*
 * Checks how scenes are registered, loaded by index and swapped, both at once and over time. A
 * scene is a function that builds objects into the world; recorders on those objects write their
 * life moments to a journal, which shows the order in which the old scene leaves and the new one
 * wakes. Outside a frame loadNow swaps inside the call, while a request made during a frame, or an
 * asynchronous load, swaps at a frame's end. Objects marked as kept outlive the swap, and others
 * go with the old scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/JournalFixture.h"
#include "platform/scene/SceneManager.h"

using namespace rp;
using rp::testing::Lines;

namespace {

// Three scenes, each one object with a recorder named after the scene and its load.
struct Scenes : ::testing::Test, rp::testing::WorldFixture {
    // The world comes from a base class and is therefore complete before this member is
    // initialised.
    SceneManager& scenes = world.system<SceneManager>();
    // Counts builds across all three scenes, so the number in a root's name tells one load from
    // another. Loading start and then menu gives start1 and menu2. The children carry no number.
    int builds = 0;

    Scenes() {
        for (const char* name : {"start", "menu", "level"})
            scenes.addScene(name, [this, name](World&) {
                ++builds;
                auto& root = withRecorder(std::string(name) + std::to_string(builds));
                withRecorder(std::string(name) + "-child", &root);
            });
    }
    // Looks only at lines written since the last take(), which empties the journal.
    int countOf(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
};

// Asks for a scene from inside its each-frame step, as a loading screen does.
struct Loader : Behaviour {
    int index = 0;
    bool async = false;
    bool done = false;
    std::shared_ptr<SceneLoad> load;
    void Update() override {
        if (done) return;
        // Set before the request, so a Loader asks only once. A test can also set it beforehand to
        // keep the Loader quiet, and clear it when the request should come.
        done = true;
        auto& sm = world().system<SceneManager>();
        if (async)
            load = sm.loadAsync(index);
        else
            sm.loadNow(index);
    }
};

// Switches off, on its way out, objects of the scene made before it (as the play
// overlay hides the props in the wife's hand).
struct HidesOnExit : Behaviour {
    std::vector<Ref<SceneObject>> hides;
    void OnDeactivate() override {
        // Going through a Ref whose object is gone raises an error that would end up in the log,
        // so this works only while the listed objects still stand.
        for (auto& o : hides) o->setActive(false);
    }
};

}  // namespace

TEST_F(Scenes, AGoingSceneHearsItsDeactivationsWhileAllOfItStillStands) {
    SceneManager& sm = world.system<SceneManager>();
    const int scene = sm.addScene("hand and overlay", [](World& w) {
        auto& hand = w.create("Hand");
        auto& held = w.create("Rolling Pin", &hand);
        auto& overlay = w.create("Overlay").add<HidesOnExit>();
        // The overlay is made last and points at objects made before it. If the scene were taken
        // down object by object, these would be gone by the time the overlay is deactivated, and
        // the empty error list below would fail.
        overlay.hides = {&held, &hand};
    });
    sm.loadNow(scene);
    world.step(kFrame);
    sm.loadNow(0);
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
    EXPECT_EQ(world.find("Hand"), nullptr);
}

TEST_F(Scenes, LoadsByBuildIndex) {
    EXPECT_EQ(scenes.sceneCount(), 3);
    EXPECT_EQ(scenes.indexOf("menu"), 1);
    EXPECT_EQ(scenes.indexOf("nowhere"), -1);
    scenes.loadNow(1);
    EXPECT_EQ(scenes.activeScene(), 1);
    EXPECT_EQ(scenes.activeSceneName(), "menu");
    EXPECT_EQ(take(), (Lines{"menu1:load", "menu1:activate", "menu-child:load", "menu-child:activate"}))
        << "a scene wakes as a whole once built";
    // The old scene is deactivated completely before the first object of the new one loads, all
    // within this call and without a step.
    scenes.loadNow(2);
    EXPECT_EQ(take(), (Lines{"menu1:deactivate", "menu-child:deactivate", "level2:load", "level2:activate",
                             "level-child:load", "level-child:activate"}));
    EXPECT_EQ(world.find("menu1"), nullptr);
    ASSERT_NE(world.find("level2"), nullptr);
}

TEST_F(Scenes, AnUnknownBuildIndexIsLoggedAndChangesNothing) {
    scenes.loadNow(0);
    take();
    // With three scenes, 3 is the first index past the end, and -1 is what indexOf() returns for
    // an unknown name.
    for (int bad : {3, -1}) {
        scenes.loadNow(bad);
        auto load = scenes.loadAsync(bad);
        world.run(60);
        // A refused request still returns a handle, but one that never finishes, so code that
        // waits for isDone must not rely on it ending. The two log lines below are one from each
        // kind of load.
        EXPECT_FALSE(load->isDone);
        EXPECT_EQ(world.log().count("error: no scene with build index " + std::to_string(bad)), 2);
    }
    EXPECT_EQ(scenes.activeScene(), 0);
    EXPECT_EQ(countOf("start1:deactivate"), 0);
}

TEST_F(Scenes, AnAsyncLoadClimbsFromZeroToOneAndSwapsAtTheEndOfAFrame) {
    scenes.loadNow(0);
    scenes.loadSeconds = 0.5f;
    // Uses up the first-frame lines of the start scene, so that the journal of the swap frame
    // holds only ordinary updates.
    world.step(kFrame);
    auto load = scenes.loadAsync(2);
    EXPECT_EQ(load->progress, 0.0f);
    EXPECT_FALSE(load->isDone);
    float last = 0.0f;
    int frames = 0;
    // The frame limit keeps a load that never finishes from hanging the test. Emptying the journal
    // before each step leaves just the lines of the swap frame for the check after the loop.
    while (!load->isDone && frames < 100) {
        take();
        world.step(kFrame);
        ++frames;
        EXPECT_GE(load->progress, last);
        last = load->progress;
        if (!load->isDone) {
            EXPECT_LT(load->progress, 1.0f);
            EXPECT_EQ(scenes.activeScene(), 0);
        }
    }
    EXPECT_EQ(frames, 30) << "half a second of real time at 60 Hz";
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(scenes.activeScene(), 2);
    EXPECT_EQ(journal, (Lines{"start1:update", "start-child:update", "start1:late", "start-child:late",
                              "start1:deactivate", "start-child:deactivate", "level2:load", "level2:activate",
                              "level-child:load", "level-child:activate"}))
        << "the old scene runs its whole last frame; the new one wakes at its end";
    take();
    world.step(kFrame);
    // The new scene woke at the end of the previous frame, so its first updates fall in this one.
    EXPECT_EQ(journal, (Lines{"level2:first", "level-child:first", "level2:update", "level-child:update",
                              "level2:late", "level-child:late"}));
}

TEST_F(Scenes, AnAsyncLoadRunsOnRealTimeWhileTheGameIsFrozen) {
    scenes.loadNow(0);
    world.time().timeScale = 0.0f;
    auto load = scenes.loadAsync(1);
    // The cast cuts off a part frame and summed frame times can fall slightly short, so one extra
    // frame is run.
    world.run(static_cast<int>(scenes.loadSeconds * 60) + 1);
    EXPECT_TRUE(load->isDone);
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
    scenes.loadNow(0);
    auto& systems = withRecorder("Systems");
    auto& inside = withRecorder("inside", &systems);
    world.keepAcrossLoads(inside);  // keeping a child keeps its whole tree
    world.step(kFrame);
    // A Ref turns false once its object is destroyed, which makes it a safe way to ask about
    // objects after the loads, where a plain reference might dangle.
    Ref<SceneObject> toSystems = &systems, toInside = &inside;
    Ref<SceneObject> toSceneObject = world.find("start1");
    take();
    scenes.loadNow(1);
    scenes.loadNow(2);
    EXPECT_TRUE(toSystems);
    EXPECT_TRUE(toInside);
    EXPECT_TRUE(systems.keptAcrossLoads());
    EXPECT_FALSE(toSceneObject);
    EXPECT_EQ(countOf("Systems:deactivate") + countOf("Systems:load") + countOf("inside:load"), 0);
    world.step(kFrame);
    EXPECT_EQ(countOf("Systems:update"), 1);
}

TEST_F(Scenes, LoadingTheShownSceneStartsItAfresh) {
    scenes.loadNow(1);
    world.step(kFrame);
    Ref<SceneObject> first = world.find("menu1");
    take();
    auto load = scenes.loadAsync(1);
    // The run has to cover loadSeconds, which is left at its default here.
    world.run(30);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(first) << "the old objects are gone";
    EXPECT_NE(world.find("menu2"), nullptr);
    EXPECT_EQ(countOf("menu1:deactivate"), 1);
    EXPECT_EQ(countOf("menu2:load"), 1);
    EXPECT_EQ(countOf("menu2:first"), 1) << "a fresh scene has fresh first frames";
}

TEST_F(Scenes, LoadNowInsideAFrameSwapsAtItsEnd) {
    scenes.loadNow(0);
    auto& loaderObject = world.create("loader");
    auto& loader = loaderObject.add<Loader>();
    loader.index = 1;
    // Keeps the loader quiet during the setup frame, so that the request falls in the frame that
    // is examined.
    loader.done = true;
    // Made after the loader, so its update comes later in the same frame. An immediate swap would
    // have removed it before it could write its lines.
    withRecorder("after");
    world.step(kFrame);
    take();
    loader.done = false;
    world.step(kFrame);
    EXPECT_EQ(countOf("after:update"), 1) << "the frame went on after the request";
    EXPECT_EQ(countOf("after:late"), 1);
    EXPECT_EQ(countOf("start1:late"), 1);
    EXPECT_EQ(countOf("menu2:load"), 1);
    EXPECT_EQ(scenes.activeScene(), 1);
    // Not built by a scene, but not marked as kept either, so it goes with the swap.
    EXPECT_EQ(world.find("after"), nullptr);
    EXPECT_TRUE(world.log().errors().empty());
}

namespace {
struct EndCounter : System {
    explicit EndCounter(World&) {}
    SystemOrder order() const override { return SystemOrder::Sound; }
    int ends = 0;
    void onEndFrame(World&) override { ++ends; }
};
}  // namespace

TEST_F(Scenes, AFrameEndsOnceEvenWhenTheNewSceneDismissesObjectsOfItsOwn) {
    int tidy = scenes.addScene("tidy", [this](World& w) {
        withRecorder("keep");
        // The builder runs at the end of a frame, so this asks for a destruction while the frame
        // is already closing. Handling it must not run the end of the frame a second time, which
        // would make the count below 61 instead of 60.
        w.destroy(withRecorder("scaffold"));
    });
    auto& ends = world.system<EndCounter>();
    auto load = scenes.loadAsync(tidy);
    world.run(60);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(ends.ends, 60);
    EXPECT_EQ(world.find("scaffold"), nullptr);
    EXPECT_NE(world.find("keep"), nullptr);
}
