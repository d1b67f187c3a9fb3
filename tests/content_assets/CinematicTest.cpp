/*
 * Steps a small world frame by frame and checks how the intro and ending films take the view from
 * the follow camera and hand it back. A fixture test sets the player's clip, switches the canvas
 * on and runs frames, in that order, then looks at which camera is main, where the rig's camera
 * stands and what the caption says. The last test needs no world: it matches the clips to their
 * shots by name and index.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/cinematics/Cinematics.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

using namespace content;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A level in miniature: the follow camera is main, the wife stands turned on her start
// pose, and the video canvas (with its player) waits switched off.
struct Film : ::testing::Test {
    // Declared first because the references below are initialised from it, and members are built
    // in declaration order; the player likewise needs the canvas above it.
    rp::World world{1};
    rp::Camera& follow = world.create("Follow Camera").add<rp::Camera>();
    rp::SceneObject& wife = world.create("PlayerCube");
    rp::SceneObject& canvas = world.create("Video Canvas");
    rp::VideoPlayer& player = canvas.add<rp::VideoPlayer>();
    CinematicRig rig;

    Film() {
        follow.isMain = true;
        follow.clearColor = {0.2f, 0.3f, 0.4f, 1.0f};
        follow.object().transform.setLocalPosition({1, 5, -6});
        wife.transform.setLocalPosition({10, 0, 5});
        // Off the origin and turned, so a shot position used without her transform would miss: at
        // unit scale, local (0, 0, 1) lands at (11, 0, 5).
        wife.transform.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        canvas.add<rp::Canvas>();
        rig = buildCinematic(world, canvas, player, &wife, 2);
        canvas.setActive(false);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    rp::Camera* main() { return rp::Camera::mainCamera(world); }
    glm::vec3 cameraAt() const { return rig.camera->transform().position(); }
    // Where the shot of the clip now playing puts the camera at the player's time.
    glm::vec3 expected() const {
        // Needs a clip that has a shot, since the pointer is used at once. The time becomes a
        // fraction of the clip: 3 s of 7.8 s gives about 0.38.
        const CinematicShot* shot = rig.cinematic->currentShot();
        float f = static_cast<float>(player.time() / player.clipLength());
        return wife.transform.transformPoint(Cinematic::sample(*shot, f).position);
    }
};

}  // namespace

TEST_F(Film, TheCameraFliesOnlyWhileTheCanvasShowsAndHandsTheViewBackAtTheEnd) {
    player.setClip(introClip(0));
    const glm::vec3 parked = cameraAt();
    frames(30);
    EXPECT_EQ(main(), &follow);
    EXPECT_EQ(cameraAt(), parked);

    canvas.setActive(true);
    frames(1);
    ASSERT_EQ(main(), rig.camera);
    EXPECT_FALSE(follow.isMain);
    EXPECT_EQ(rig.caption->text, "She's off! Catch him!");
    EXPECT_EQ(rig.camera->clearColor, follow.clearColor);

    glm::vec3 early = cameraAt();
    frames(180);  // three seconds in
    EXPECT_GT(glm::distance(cameraAt(), early), 1.0f);
    EXPECT_LT(glm::distance(cameraAt(), expected()), 1e-3f);
    EXPECT_GT(rig.caption->color.a, 0.99f);

    // 7.8 s is 468 frames, of which 181 have run with the canvas on; the five extra cover the cast
    // rounding down and carry the player past its end.
    frames(int(7.8f / kFrame) - 180 + 5);  // past the clip's end
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(main(), &follow);
    EXPECT_TRUE(follow.isMain);
    EXPECT_FALSE(rig.camera->isMain);
    EXPECT_EQ(rig.caption->text, "");
    // The canvas is still on here, so the finished clip itself must leave the camera at rest.
    glm::vec3 rest = cameraAt();
    frames(30);
    EXPECT_EQ(cameraAt(), rest);
}

TEST_F(Film, HidingTheCanvasMidwayRestoresTheViewAtOnceAndShowingItAgainStartsOver) {
    player.setClip(introClip(1));
    canvas.setActive(true);
    frames(2);
    const glm::vec3 opening = cameraAt();
    frames(120);
    ASSERT_EQ(main(), rig.camera);

    canvas.setActive(false);  // no frame needed: the hand-back is part of the switch
    EXPECT_EQ(main(), &follow);
    EXPECT_EQ(rig.caption->text, "");

    canvas.setActive(true);
    frames(2);
    EXPECT_EQ(main(), rig.camera);
    EXPECT_LT(glm::distance(cameraAt(), opening), 1e-3f);
    EXPECT_EQ(rig.caption->text, "He's legging it! After him!");
}

TEST_F(Film, EndingsCaptionTheirEnvironmentAndATaggedMainCameraSitsTheFilmOut) {
    // Main by its tag alone from here on, so the film must give the view back without raising
    // isMain, as the end of each round checks.
    follow.isMain = false;
    follow.object().tag = "MainCamera";
    struct Case {
        int env;
        const char* clip;
        const char* caption;
    } cases[] = {
        {0, "ending_street", "Caught on the street!"},   {1, "ending_railway", "Caught by the tracks!"},
        {2, "ending_park", "Caught in the park!"},       {3, "ending_desert", "Caught in the desert!"},
        {4, "ending_airport", "Caught at the airport!"}, {9, "ending_street", "Caught on the street!"},
    };
    // One world serves all rows, so each ending must also leave it fit for the next. Environment 9
    // gets the street clip, like 0.
    for (auto c : cases) {
        SCOPED_TRACE(c.env);
        rp::VideoClip clip = endingClip(c.env);
        EXPECT_EQ(clip.name, c.clip);
        EXPECT_DOUBLE_EQ(clip.length, 10.0);
        player.setClip(clip);
        canvas.setActive(true);
        frames(60);
        EXPECT_EQ(main(), rig.camera);
        EXPECT_EQ(rig.caption->text, c.caption);
        EXPECT_LT(glm::distance(cameraAt(), expected()), 1e-3f);
        canvas.setActive(false);
        EXPECT_EQ(main(), &follow);
        EXPECT_TRUE(follow.enabled());
        EXPECT_FALSE(follow.isMain);
    }
}

TEST_F(Film, AClipWithoutAShotLeavesTheViewAloneAndSaysSoOnce) {
    player.setClip({"holiday_snaps", 4.0});
    canvas.setActive(true);
    frames(30);
    EXPECT_EQ(main(), &follow);
    // Thirty frames ran with the canvas on; a message logged per frame would count far more.
    EXPECT_EQ(world.log().count("no cinematic shot for clip holiday_snaps"), 1);
}

TEST(CinematicClips, IntrosAlternateTheirLengthsAndEveryClipHasItsShot) {
    struct Case {
        int slot;
        const char* name;
        double length;
    } cases[] = {{0, "intro_0", 7.8}, {1, "intro_1", 7.2}, {2, "intro_2", 7.8}, {-3, "intro_0", 7.8}};
    for (auto c : cases) {
        EXPECT_EQ(introClip(c.slot).name, c.name);
        EXPECT_DOUBLE_EQ(introClip(c.slot).length, c.length);
    }
    // Three intros come first, then five endings, hence the 8 and the offset of 3 below; the size
    // is asserted before anything is indexed.
    auto shots = allShots(3);
    ASSERT_EQ(shots.size(), 8u);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(shots[s].clipName, introClip(s).name);
    for (int e = 0; e < 5; ++e) EXPECT_EQ(shots[3 + e].clipName, endingClip(e).name);
    // Each intro settles where the follow camera will take over, whichever path it took.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(Cinematic::sample(shots[s], 1.0f).position, Cinematic::sample(shots[0], 1.0f).position);
}
