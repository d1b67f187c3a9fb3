/*
 * Runs the whole prototypes scene headless, loaded through the scene list as the game would, and
 * plays it with scripted keys and swipes. PrototypeModes supplies the runner being driven, its
 * label and the camera, and TrackLoop the tiles under it; Tab moves on to the next runner. The
 * tests watch what has to hold across such changes: track ahead, a camera on the current runner, a
 * fresh start on coming round again and no logged errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PrototypeFixture.h"
#include "content/prototypes/TrackLoop.h"
#include "content/scenes/Scenes.h"
#include "platform/scene/SceneManager.h"
#include "prototypes/Player.h"
#include "prototypes/PrototypeModes.h"
#include "track/Hurdle.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"

using prototest::kFrame;
using rp::Key;

namespace {

// The prototypes scene from the scene list, headless, with scripted input.
struct Scene {
    rp::World world{5};
    std::shared_ptr<rp::ScriptedInput> input = std::make_shared<rp::ScriptedInput>();
    game::PrototypeModes* modes = nullptr;
    content::TrackLoop* loop = nullptr;

    Scene() {
        world.system<rp::Input>().setBackend(input);
        auto& scenes = world.system<rp::SceneManager>();
        content::registerScenes(scenes);
        scenes.loadNow(scenes.indexOf("prototypes"));
        // One step before the lookups. The helpers below dereference modes and loop without a
        // check, so both must have been found.
        world.step(kFrame);
        modes = world.findFirst<game::PrototypeModes>();
        loop = world.findFirst<content::TrackLoop>();
    }
    ~Scene() { world.quit(); }

    rp::SceneObject& driven() const { return *modes->driven(); }
    // The track runs under the runner and far enough ahead of it.
    void expectTrackAround(float z) const {
        // A tile's index does not tell where it lies, only its slot does, so the track's two ends
        // are found as the minimum and maximum over all tiles.
        float from = INFINITY, to = -INFINITY;
        for (size_t i = 0; i < loop->tiles.size(); ++i) {
            const float start = float(loop->slotOf(i)) * loop->tileLength;
            from = std::min(from, start);
            to = std::max(to, start + loop->tileLength);
        }
        EXPECT_LE(from, z);
        EXPECT_GE(to, z + 150.0f);
        // Every row leaves a way through; the start's tile is clear.
        for (size_t i = 0; i < loop->tiles.size(); ++i) {
            int raised = 0;
            // A hurdle counts as raised only when its parents are active too. The limit is for the
            // row as a whole: two, or none for slots at or behind the start.
            for (const auto& lane : loop->tiles[i].row->hurdleLanes)
                for (const auto& hurdle : lane->hurdles) raised += hurdle->object().activeInHierarchy();
            EXPECT_LE(raised, loop->slotOf(i) <= 0 ? 0 : 2) << "tile at slot " << loop->slotOf(i);
        }
    }
};

}  // namespace

TEST(PrototypesScene, AMinuteThroughEveryRunnerWithKeysAndSwipes) {
    Scene s;
    ASSERT_TRUE(s.modes && s.loop);
    std::vector<std::string> seen{s.modes->label->text};
    const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space,
                        Key::Q,    Key::E,     Key::A,  Key::D};
    // Starts at 1 because the constructor has already stepped one frame. Tab falls on frames 900,
    // 1800 and 2700, giving four runners 15 s each. The different periods make keys, swipes and
    // the long hold of Up meet in changing combinations.
    for (int f = 1; f < 60 * 60; ++f) {
        if (f % 900 == 0) s.input->press(Key::Tab);  // a new runner every 15 s
        if (f % 900 == 300) s.input->hold(Key::Up, 180);
        if (f % 45 == 0) s.input->press(keys[(f / 45) % 9]);
        // The two swipes swap direction every 130 frames: frame 20 goes left and frame 150 right,
        // frame 70 goes up and frame 200 down.
        if (f % 130 == 20) s.input->swipe({540, 900}, {f % 260 < 130 ? 200.0f : 880.0f, 960}, 4);
        if (f % 130 == 70) s.input->swipe({540, 600}, {560, f % 260 < 130 ? 1200.0f : 200.0f}, 4);
        s.world.step(kFrame);
        // Only a changed label is added, so the list ends up as the order of the runners.
        if (seen.back() != s.modes->label->text) seen.push_back(s.modes->label->text);
        if (f % 30 == 0) {
            SCOPED_TRACE(seen.back() + " at frame " + std::to_string(f));
            s.expectTrackAround(s.driven().transform.position().z);
            EXPECT_EQ(s.modes->camera->follow.get(), &s.driven());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Player", "PlayerController", "PlayerTranslateController",
                                              "CameraMovement"}));
    EXPECT_EQ(s.world.log().errors(), std::vector<std::string>{});
}

TEST(PrototypesScene, EachRunnerStartsFreshWhenItComesRoundAgain) {
    Scene s;
    // Kept as a Ref because it turns false once the component is gone, which is tested further
    // down; a plain pointer could not show that.
    rp::Ref<game::Player> first = s.driven().get<game::Player>();
    ASSERT_TRUE(first);
    // Fallen at the first hurdle in her way, left of the centre.
    first->numOfHurts = 0;
    s.input->press(Key::Left);
    for (int f = 0; f < 60 * 90 && !first->fall; ++f) s.world.step(kFrame);
    ASSERT_TRUE(first->fall);
    // Four presses pass through all the runners and back to the first. Each gets two steps, so
    // that the change is complete before the next press.
    for (int i = 0; i < 4; ++i) {
        s.input->press(Key::Tab);
        s.world.step(kFrame);
        s.world.step(kFrame);
    }
    EXPECT_EQ(s.modes->label->text, "Player");
    game::Player* again = s.driven().get<game::Player>();
    ASSERT_TRUE(again);
    EXPECT_FALSE(first) << "the fallen one is gone";
    EXPECT_FALSE(again->fall);
    EXPECT_EQ(again->numOfHurts, 3);
    EXPECT_EQ(again->playerLane, game::Player::PlayerLane::CentralLane);
    // A runner that had kept the old position would be far down the track; a new one has had time
    // for a few steps at most.
    EXPECT_LT(s.driven().transform.position().z, 0.5f);
    EXPECT_NEAR(s.driven().transform.position().x, 0.0f, 1e-3f);
    // The hurdles she went through stand solid again for the new run.
    for (rp::Collider* c : s.world.findAll<rp::BoxCollider>()) {
        if (c->object().compareTag("Hurdle")) {
            EXPECT_FALSE(c->isTrigger) << c->object().name;
        }
    }
    EXPECT_EQ(s.world.log().errors(), std::vector<std::string>{});
}

TEST(PrototypesScene, TheFreeMoversFigureRunsOnlyWhileItMoves) {
    Scene s;
    for (int i = 0; i < 3; ++i) {
        s.input->press(Key::Tab);
        s.world.step(kFrame);
        s.world.step(kFrame);
    }
    ASSERT_EQ(s.modes->label->text, "CameraMovement");
    // Fetched after the presses, since each Tab puts another object in the driven place.
    auto* figure = s.driven().get<rp::Animator>();
    ASSERT_TRUE(figure);
    s.world.step(kFrame);
    EXPECT_FALSE(figure->GetBool("IsRunning"));
    // Held for 10 frames: the check after 5 falls within the hold, the one 20 frames later well
    // after its end.
    s.input->hold(Key::Up, 10);
    for (int f = 0; f < 5; ++f) s.world.step(kFrame);
    EXPECT_TRUE(figure->GetBool("IsRunning"));
    for (int f = 0; f < 20; ++f) s.world.step(kFrame);
    EXPECT_FALSE(figure->GetBool("IsRunning"));
    EXPECT_EQ(s.world.log().errors(), std::vector<std::string>{});
}
