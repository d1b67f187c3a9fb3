/*
 * Checks the camera's two behaviours frame by frame: a shake that sets the follow rig's amplitude
 * for a limited time, and a camera that trails its target at a fixed height. The Shake fixture
 * runs one frame at once, so the shake is registered before a test uses it. FollowCamera runs
 * none, because the first frame records the offset and a test may want to move the camera before
 * that.
 */
#include <vector>

#include "platform/media/FollowRig.h"
#include "runner/CameraController.h"
#include "runner/CineMachineShake.h"
#include "support/WifeFixture.h"

using namespace game;

namespace {

struct Shake : wife::WifeWorld {
    rp::SceneObject& rigObject = world.create("FollowRig");
    rp::FollowRig& rig = rigObject.add<rp::FollowRig>();
    CineMachineShake& shake = rigObject.add<CineMachineShake>();
    Shake() { frames(); }

    // The rig's amplitude after each of n frames.
    std::vector<float> amplitudes(int n) {
        // Each reading follows a frame, so the first entry is the value after one step, not the
        // one ShakeCamera has just set.
        std::vector<float> seen;
        for (int i = 0; i < n; ++i) {
            frames();
            seen.push_back(rig.amplitudeGain);
        }
        return seen;
    }
};

}  // namespace

TEST_F(Shake, TheLiveShakeDrivesTheRigOnItsObject) {
    EXPECT_EQ(CineMachineShake::Instance(), &shake);
    // The fixture never assigns the rig; the shake finds it on its own object.
    EXPECT_EQ(shake.cinemachineVirtual.get(), &rig);
    auto& later = world.create("SecondRig");
    later.add<rp::FollowRig>();
    auto& second = later.add<CineMachineShake>();
    frames();
    EXPECT_EQ(CineMachineShake::Instance(), &second) << "a later instance replaces an earlier one";
}

TEST_F(Shake, QuittingLeavesTheRigAndTheRegistrationAlone) {
    // This reference turns empty if the object is removed, which a plain C++ reference could not
    // show.
    rp::Ref<rp::SceneObject> rigStillThere(rigObject);
    world.quit();
    frames();
    ASSERT_TRUE(rigStillThere) << "the camera rig is not the shake's to remove";
    EXPECT_EQ(CineMachineShake::Instance(), &shake);
}

TEST_F(Shake, LastsItsTimeInScaledSecondsThenStopsAbruptly) {
    struct Case {
        const char* name;
        float intensity, time;
        std::vector<float> seen;  // amplitude after each of four frames
    };
    // For 0.045 s, two frames use 0.033 s and the third brings it to 0.05 s, so the amplitude is
    // seen twice and then drops to 0. A time that comes out at exactly zero has also run out.
    const std::vector<Case> cases = {
        // Two frames of 1/60 s use up 0.03 s only in the second frame.
        {"a short shake", 2.0f, 0.03f, {2, 0, 0, 0}},
        {"exactly two frames", 1.5f, 2 * wife::kFrame, {1.5f, 0, 0, 0}},
        {"three frames", 0.5f, 0.045f, {0.5f, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shake.ShakeCamera(c.intensity, c.time);
        EXPECT_EQ(rig.amplitudeGain, c.intensity) << "at once, with no ramp";
        EXPECT_EQ(amplitudes(4), c.seen);
    }
}

TEST_F(Shake, ASecondShakeReplacesTheFirst) {
    shake.ShakeCamera(1.0f, 10.0f);
    frames(5);
    // The first shake still has about 9.9 s left, so added times would keep the amplitude up far
    // beyond these three frames.
    shake.ShakeCamera(3.0f, 0.03f);
    EXPECT_EQ(amplitudes(3), (std::vector<float>{3, 0, 0})) << "the times do not add up";
}

TEST_F(Shake, AShakeWithNoTimeKeepsItsAmplitudeUntilALaterOneRunsOut) {
    // A time of zero or less starts no countdown, so nothing resets the amplitude during these 30
    // frames.
    for (float time : {0.0f, -1.0f}) {
        shake.ShakeCamera(0.8f, time);
        EXPECT_EQ(amplitudes(30), std::vector<float>(30, 0.8f));
    }
    shake.ShakeCamera(2.0f, 0.03f);
    EXPECT_EQ(amplitudes(2), (std::vector<float>{2, 0}));
}

TEST_F(Shake, StandsStillWhileTheGameIsFrozen) {
    shake.ShakeCamera(1.0f, 0.03f);
    world.time().timeScale = 0.0f;
    // None of the 0.03 s may be used up here. Once time runs again the shake still takes its full
    // two frames to end.
    EXPECT_EQ(amplitudes(100), std::vector<float>(100, 1.0f));
    world.time().timeScale = 1.0f;
    EXPECT_EQ(amplitudes(2), (std::vector<float>{1, 0}));
}

TEST_F(Shake, TheReducedSettingShakesAtAFifthForTheSameTime) {
    struct Case {
        bool reduced;
        float intensity;
        std::vector<float> seen;  // amplitude after each of three frames
    };
    const Case cases[] = {
        {false, 1.6f, {1.6f, 1.6f, 0}}, {true, 1.6f, {0.32f, 0.32f, 0}}, {true, 0, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduced);
        // Read when the shake starts: 1.6 becomes 0.32, while the 0.045 s still run out in the
        // third frame.
        shake.reducedShake = c.reduced;
        shake.ShakeCamera(c.intensity, 0.045f);
        std::vector<float> seen = amplitudes(3);
        // Stops the test on a length mismatch, as the loop below indexes both lists.
        ASSERT_EQ(seen.size(), c.seen.size());
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], c.seen[i]) << i;
    }
}

namespace {

struct FollowCamera : wife::WifeWorld {
    rp::SceneObject& target = world.create("Wife");
    rp::SceneObject& camera = world.create("Camera");
    CameraController& follow = camera.add<CameraController>();
    FollowCamera() {
        follow.target = &target;
        follow.camTransform = &camera;
        target.transform.setPosition({1, 0, 10});
        camera.transform.setPosition({1, 5.04f, 4});
    }
};

}  // namespace

TEST_F(FollowCamera, TrailsAtItsOffsetAndIgnoresTheTargetsHeight) {
    // The first frame takes the offset as camera minus target: (1, 5.04, 4) - (1, 0, 10) = (0,
    // 5.04, -6).
    frames();
    EXPECT_EQ(follow.Offset, glm::vec3(0, 5.04f, -6));
    // The target runs on and jumps; each frame's camera pose must not depend on the jump.
    std::vector<glm::vec3> withJump, withoutJump;
    for (bool jumping : {true, false}) {
        target.transform.setPosition({1, 0, 10});
        camera.transform.setPosition({1, 5.04f, 4});
        // The velocity carries over between frames, so without this reset the second pass would
        // start with the first one's motion.
        follow.velocity = glm::vec3(0);
        auto& seen = jumping ? withJump : withoutJump;
        for (int i = 0; i < 240; ++i) {
            // Up for 20 frames, down for 20, and so on through the run.
            float height = jumping && (i / 20) % 2 == 0 ? 2.5f : 0.0f;
            target.transform.setPosition({1 + 0.01f * i, height, 10 + 0.1f * i});
            frames();
            seen.push_back(camera.transform.position());
        }
    }
    // Exact equality is meant: the height must not enter the calculation at all.
    EXPECT_EQ(withJump, withoutJump);
    EXPECT_FLOAT_EQ(withJump.back().y, 5.04f);
    // The target ends at z 33.9 and the goal lies 6 behind it, at 27.9; the camera must be below
    // 28.4.
    EXPECT_LT(withJump.back().z, target.transform.position().z - 5.5f) << "trails behind the target";
}

TEST_F(FollowCamera, SettlesOnTheGoalAtTheFixedHeight) {
    // Moved before the first frame, so the recorded offset has height 1 and differs from the fixed
    // 5.04.
    camera.transform.setPosition({1, 1.0f, 4});
    frames();
    EXPECT_EQ(follow.Offset, glm::vec3(0, 1, -6));
    target.transform.setPosition({3, 7, 20});
    // Five seconds to settle on x 3 and z 20 - 6 = 14; the target's height of 7 plays no part.
    frames(300);
    glm::vec3 p = camera.transform.position();
    EXPECT_NEAR(p.x, 3, 1e-3);
    EXPECT_NEAR(p.y, 5.04f, 1e-3) << "the height is fixed, whatever the offset's height";
    EXPECT_NEAR(p.z, 14, 1e-3);
}
