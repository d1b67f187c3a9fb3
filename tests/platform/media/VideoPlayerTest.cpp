/*
 * Runs a VideoPlayer through world steps and checks its clock, which moves while the canvas is
 * active, starts over when the canvas returns, and stops or wraps at the clip's end. The fixture
 * leaves the canvas switched off, so a test that uses it must activate it before time can run.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/media/VideoPlayer.h"

using namespace rp;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Video : ::testing::Test {
    World world{1};
    SceneObject& canvas = world.create("video canvas");
    VideoPlayer& player = world.create("player").add<VideoPlayer>();

    void SetUp() override {
        player.targetCanvas = &canvas;
        player.setClip({"intro", 2.0});
        canvas.setActive(false);
    }
};

}  // namespace

TEST_F(Video, TimeRunsOnlyWhileTheCanvasIsActiveAndRestartsWithIt) {
    world.run(30, kFrame);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);

    canvas.setActive(true);
    world.run(60, kFrame);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 1.0, 1e-4);
    EXPECT_NEAR(player.progress(), 0.5, 1e-4);

    canvas.setActive(false);
    world.run(30, kFrame);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NEAR(player.time(), 1.0, 1e-4);

    // The time reached stays readable while hidden; coming back is what resets it. The first step
    // already counts, hence one frame and not zero.
    canvas.setActive(true);
    world.step(kFrame);
    EXPECT_NEAR(player.time(), kFrame, 1e-6);
}

TEST_F(Video, ANewClipStartsFromTheBeginning) {
    canvas.setActive(true);
    world.run(45, kFrame);
    player.setClip({"ending street", 5.0});
    world.step(kFrame);
    EXPECT_EQ(player.clipName(), "ending street");
    EXPECT_EQ(player.clipLength(), 5.0);
    EXPECT_NEAR(player.time(), kFrame, 1e-6);
}

TEST_F(Video, AClipStopsAtItsEndUnlessItLoops) {
    canvas.setActive(true);
    // 150 frames are 2.5 s, past the 2 s clip, so the time must be held at exactly the length.
    world.run(150, kFrame);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.time(), 2.0);
    EXPECT_EQ(player.progress(), 1.0);

    player.isLooping = true;
    player.setClip({"loop", 1.0});
    // A new clip also revives a player that had finished; 1.5 s into a 1 s loop leaves 0.5.
    world.run(90, kFrame);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.5, 1e-3);
}

TEST_F(Video, WithoutATargetThePlayersOwnObjectIsTheCanvas) {
    // The canvas is still inactive here, so time can only run if the player's own object has taken
    // its place.
    player.targetCanvas.reset();
    world.run(30, kFrame);
    EXPECT_NEAR(player.time(), 0.5, 1e-4);
    player.object().setActive(false);
    world.run(10, kFrame);
    EXPECT_FALSE(player.isPlaying());
    player.object().setActive(true);
    world.step(kFrame);
    EXPECT_NEAR(player.time(), kFrame, 1e-6);
}

TEST_F(Video, NoClipNothingPlays) {
    player.clearClip();
    canvas.setActive(true);
    world.run(10, kFrame);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.clipLength(), 0.0);
    EXPECT_EQ(player.progress(), 0.0);
}
