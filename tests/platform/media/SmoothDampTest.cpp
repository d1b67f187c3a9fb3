/*
 * Compares smoothDamp with the closed-form spring, then checks the promises callers lean on: no
 * overshoot, a dead stop on the target, and vector results that match the float form axis by axis.
 * The velocity goes in by reference and comes back rewritten, so whoever steps the motion has to
 * keep that variable and pass it in again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/SmoothDamp.h"

using namespace rp;

// The exact critically damped spring from rest offset c and velocity v:
// x(t) = (c + (v + w c) t) e^(-w t), w = 2 / smoothTime.
TEST(SmoothDamp, OneStepFollowsTheCriticallyDampedSpring) {
    struct Case {
        float current, target, velocity, smoothTime, dt;
    } cases[] = {
        {0, 10, 0, 0.5f, 0.1f},   {0, 10, 0, 0.3f, 1 / 60.0f}, {5, -3, 2, 1.0f, 0.2f},
        {0, 1, -1, 0.25f, 0.05f}, {-4, 4, 0, 2.0f, 1 / 30.0f},
    };
    for (auto c : cases) {
        float w = 2 / c.smoothTime;
        float off = c.current - c.target;
        float e = std::exp(-w * c.dt);
        float wantX = c.target + (off + (c.velocity + w * off) * c.dt) * e;
        float wantV = (c.velocity - w * (c.velocity + w * off) * c.dt) * e;
        float v = c.velocity;
        float x = smoothDamp(c.current, c.target, v, c.smoothTime, c.dt);
        // The tolerance grows with the distance and speed involved, and the 1 keeps it from
        // vanishing. From 0 to 10 at rest, scale is 11, so x may be off by 0.011.
        float scale = std::abs(c.target - c.current) + std::abs(c.velocity) + 1;
        EXPECT_NEAR(x, wantX, 1e-3f * scale) << c.current << " -> " << c.target << " dt " << c.dt;
        EXPECT_NEAR(v, wantV, 1e-2f * scale) << c.current << " -> " << c.target << " dt " << c.dt;
    }
    float v = 0;
    // Far tighter than the table: the exact spring gives about 0.61552 here (w 4, e^-0.4 0.67032),
    // so this holds the function to its own slightly different result.
    EXPECT_NEAR(smoothDamp(0.0f, 10.0f, v, 0.5f, 0.1f), 0.61562f, 1e-4f);
}

TEST(SmoothDamp, AStepInputConvergesWithoutOvershoot) {
    // The last case has a smooth time of zero, which must not end in a division by zero.
    struct Case {
        float smoothTime, dt;
    } cases[] = {{0.3f, 1 / 60.0f}, {0.05f, 1 / 30.0f}, {1.0f, 0.5f}, {0.0f, 1 / 60.0f}};
    for (auto c : cases) {
        float x = 0, v = 0, last = 0;
        for (int i = 0; i < 600; ++i) {
            x = smoothDamp(x, 1.0f, v, c.smoothTime, c.dt);
            ASSERT_LE(x, 1.0f) << "smooth " << c.smoothTime << " frame " << i;
            ASSERT_GE(x, last) << "smooth " << c.smoothTime << " frame " << i;
            last = x;
        }
        EXPECT_NEAR(x, 1.0f, 1e-3f) << c.smoothTime;
    }
}

TEST(SmoothDamp, ARunningVelocityThatWouldCarryPastStopsOnTheTarget) {
    // Unchecked, the spring would land near 5.3 after this step, far past 1. The result must be
    // exactly the target and the velocity exactly zero, or the next step would leave it again.
    float v = 100;
    EXPECT_EQ(smoothDamp(0.0f, 1.0f, v, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(v, 0.0f);
    glm::vec3 v3{0, 0, 100};
    EXPECT_EQ(smoothDamp(glm::vec3(0), glm::vec3(0, 0, 1), v3, 0.3f, 0.1f), glm::vec3(0, 0, 1));
    EXPECT_EQ(v3, glm::vec3(0));
}

TEST(SmoothDamp, VectorsMatchThePerAxisFloatAndAZeroStepChangesNothing) {
    glm::vec3 v3{1, -2, 0.5f};
    float vx = 1, vy = -2, vz = 0.5f;
    glm::vec3 out = smoothDamp(glm::vec3(1, 2, 3), glm::vec3(4, -5, 6), v3, 0.4f, 0.05f);
    EXPECT_FLOAT_EQ(out.x, smoothDamp(1.0f, 4.0f, vx, 0.4f, 0.05f));
    EXPECT_FLOAT_EQ(out.y, smoothDamp(2.0f, -5.0f, vy, 0.4f, 0.05f));
    EXPECT_FLOAT_EQ(out.z, smoothDamp(3.0f, 6.0f, vz, 0.4f, 0.05f));
    EXPECT_FLOAT_EQ(v3.y, vy);

    // The velocity is non-zero on purpose: a step of no length must keep it, not clear it.
    glm::vec3 keep{3, 0, 0};
    EXPECT_EQ(smoothDamp(glm::vec3(1), glm::vec3(5), keep, 0.3f, 0.0f), glm::vec3(1));
    EXPECT_EQ(keep, glm::vec3(3, 0, 0));
}
