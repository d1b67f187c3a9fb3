/*
 * Exercises the follow camera, the choice and matrices of the main camera, and particle bursts,
 * each in a small world stepped at 60 frames a second. The follow tests use `Rig`, in which a
 * target runs forward while `film` steps the world and records the camera after every frame.
 * Expected positions are worked out from where the target stands after the last step, so the
 * camera must already have taken that frame's movement into account.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/FollowRig.h"
#include "platform/media/ParticleEffect.h"

using namespace rp;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Moves its object along its forward at a set speed, like a runner.
struct Runner : Behaviour {
    float speed = 5;
    void Update() override { transform().translate(glm::vec3(0, 0, speed * world().time().deltaTime)); }
};

// Member order matters: the world must exist before the objects made in it, and `runner` is added
// to `wife`.
struct Rig {
    World world{1};
    SceneObject& wife = world.create("wife");
    Runner& runner = wife.add<Runner>();
    FollowRig& rig = world.create("rig").add<FollowRig>();

    explicit Rig(float damping, float amplitude = 0) {
        rig.follow = &wife;
        rig.lookAt = &wife;
        rig.damping = damping;
        rig.amplitudeGain = amplitude;
    }
    glm::vec3 camera() const { return rig.transform().position(); }
    std::vector<glm::vec3> film(int frames) {
        std::vector<glm::vec3> out;
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            out.push_back(camera());
        }
        return out;
    }
};

}  // namespace

TEST(FollowRig, RigidRigSitsAtTheOffsetBehindTheTargetsHeadingAndFramesIt) {
    // The offset turns with the target: at yaw 90 it faces +x, so six units behind it is -6 on x.
    struct Case {
        float yaw;
        glm::vec3 behind;
    } cases[] = {{0, {0, 3, -6}}, {90, {-6, 3, 0}}, {180, {0, 3, 6}}};
    for (auto c : cases) {
        Rig r(0.0f);
        r.wife.transform.setEulerAngles({0, c.yaw, 0});
        r.film(20);
        glm::vec3 want = r.wife.transform.position() + c.behind;
        EXPECT_NEAR(glm::distance(r.camera(), want), 0.0f, 1e-4f) << c.yaw;
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // checks the aim whatever the distance.
        glm::vec3 toTarget = glm::normalize(r.wife.transform.position() + r.rig.lookAtOffset - r.camera());
        EXPECT_NEAR(glm::dot(r.rig.transform().forward(), toTarget), 1.0f, 1e-5f) << c.yaw;
    }
}

TEST(FollowRig, DampedRigTrailsThenSettlesWhenTheTargetStops) {
    Rig r(0.3f);
    r.film(1);  // placed on the target at once
    r.film(60);
    // The goal is 6 behind the target on z, so a positive result means the camera has not caught
    // up with it.
    float lag = (r.wife.transform.position().z - 6) - r.camera().z;
    EXPECT_GT(lag, 0.5f);  // running at 5 m/s, the camera is behind its goal
    r.runner.speed = 0;
    // Five seconds, many times the damping of 0.3, so what remains of the lag should be
    // negligible.
    r.film(300);
    EXPECT_NEAR(glm::distance(r.camera(), r.wife.transform.position() + glm::vec3(0, 3, -6)), 0.0f, 1e-3f);
}

TEST(FollowRig, NoAmplitudeIsTheSmoothedPoseExactlyAndAGainShakesIt) {
    Rig calm(0.3f, 0.0f);
    Rig shaken(0.3f, 1.0f);
    // Set up exactly like `shaken`, to show that the shake repeats from run to run.
    Rig again(0.3f, 1.0f);
    auto calmPath = calm.film(120);
    auto shakenPath = shaken.film(120);
    auto againPath = again.film(120);

    EXPECT_EQ(calm.camera(), calm.rig.basePosition());
    // The rotation reads back through the world matrix: equal to rounding.
    EXPECT_GT(std::abs(glm::dot(calm.rig.transform().rotation(), calm.rig.baseRotation())), 1 - 1e-6f);
    EXPECT_EQ(shakenPath, againPath);  // deterministic

    float biggest = 0, smallest = 1e9f;
    // The noise vector's length limits the shake, with a fifth added as margin.
    const float bound = glm::length(shaken.rig.positionNoise) * 1.2f;
    for (size_t i = 0; i < calmPath.size(); ++i) {
        float d = glm::distance(shakenPath[i], calmPath[i]);
        biggest = std::max(biggest, d);
        smallest = std::min(smallest, d);
        EXPECT_LE(d, bound) << i;
    }
    EXPECT_GT(biggest, 0.02f);
    EXPECT_LT(smallest, biggest);  // the shake moves about, it is not a fixed offset
    // A quaternion and its negative are the same rotation, hence the absolute value. Falling below
    // the limit means the shake also turns the camera by more than rounding.
    EXPECT_LT(std::abs(glm::dot(shaken.rig.transform().rotation(), shaken.rig.baseRotation())), 1 - 1e-6f);

    // Switching the gain off mid-run must put the camera back on the smoothed pose in the very
    // next frame, with no shake left over.
    shaken.rig.amplitudeGain = 0;
    shaken.film(1);
    EXPECT_EQ(shaken.camera(), shaken.rig.basePosition());
}

TEST(Camera, MainCameraIsTheActiveOneMarkedMain) {
    World world;
    auto& side = world.create("side").add<Camera>();
    auto& main = world.create("main").add<Camera>();
    main.isMain = true;
    EXPECT_EQ(Camera::mainCamera(world), &main);
    // The other camera is still active but not marked, so there is no main camera rather than a
    // fallback to it. The tag set below is a second way of marking one.
    main.object().setActive(false);
    EXPECT_EQ(Camera::mainCamera(world), nullptr);
    side.object().tag = "MainCamera";
    EXPECT_EQ(Camera::mainCamera(world), &side);
}

TEST(Camera, ViewLooksAlongForwardWithRightOnTheRight) {
    World world;
    auto& cam = world.create("cam").add<Camera>();
    cam.transform().setPosition({1, 2, 3});
    cam.transform().setEulerAngles({0, 90, 0});  // forward is +x, right is -z
    glm::mat4 v = cam.view();
    // Five units along the camera's forward. In view space the camera looks down -z, so this must
    // come out at z = -5.
    glm::vec4 ahead = v * glm::vec4(1 + 5, 2, 3, 1);
    glm::vec4 right = v * glm::vec4(glm::vec3(1, 2, 3) + cam.transform().right(), 1);
    glm::vec4 above = v * glm::vec4(1, 3, 3, 1);
    EXPECT_NEAR(ahead.z, -5, 1e-4f);
    EXPECT_NEAR(right.x, 1, 1e-4f);
    EXPECT_NEAR(above.y, 1, 1e-4f);
    // A point straight ahead has to land in the middle of the screen, which is x = 0 after
    // dividing by w.
    glm::vec4 clip = cam.projection(9.0f / 16.0f) * ahead;
    EXPECT_LT(std::abs(clip.x / clip.w), 1e-4f);
}

TEST(ParticleEffect, APlayBurstsFallsAndEndsWithoutTouchingTheGamesRandomNumbers) {
    // Both worlds share a seed. Their first draws are compared at the end and match only if the
    // effect took nothing from its world's generator.
    World world{7}, reference{7};
    auto& fx = world.create("head").add<ParticleEffect>();
    fx.transform().setPosition({0, 2, 0});
    fx.count = 12;
    fx.duration = 0.5f;
    world.step(kFrame);
    EXPECT_FALSE(fx.isPlaying());

    fx.Play();
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.playCount(), 1);
    ASSERT_EQ(fx.particles().size(), 12u);
    for (auto& p : fx.particles()) EXPECT_EQ(p.position, glm::vec3(0, 2, 0));
    // 0.1 of the 0.5 seconds, so the burst is still alive when its particles are checked for
    // movement.
    world.run(6, kFrame);
    for (auto& p : fx.particles()) EXPECT_GT(glm::distance(p.position, glm::vec3(0, 2, 0)), 0.0f);

    // With time scaled to 0 the world still steps, but the particles must stay where they are.
    world.time().timeScale = 0;
    auto frozen = fx.particles().front().position;
    world.run(10, kFrame);
    EXPECT_EQ(fx.particles().front().position, frozen);
    world.time().timeScale = 1;

    // Only unfrozen frames count: 6 + 30 make 0.6 seconds, past the duration of 0.5.
    world.run(30, kFrame);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.particles().empty());
    fx.Play();
    EXPECT_EQ(fx.playCount(), 2);
    EXPECT_EQ(world.random().range(0, 1000000), reference.random().range(0, 1000000));
}
