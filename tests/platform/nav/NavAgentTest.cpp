/*
 * Steps a world with a NavAgent in it and checks how it travels: over the ground towards its
 * destination, gaining speed through acceleration, turning at its angular speed and halting at the
 * stopping distance. The tests write the agent's public fields directly and read back position,
 * velocity and remaining distance. A frame lasts 0.1 s, so speed 5 covers 0.5 a frame and the
 * expected figures can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

using namespace rp;

namespace {

constexpr float dt = 0.1f;

struct Agents : ::testing::Test {
    World world{1};
    NavAgent* agent = nullptr;
    void SetUp() override {
        auto& runner = world.create("runner");
        runner.transform.setLocalPosition({0, 1, 0});
        agent = &runner.add<NavAgent>();
        agent->speed = 5;
        agent->acceleration = 1000;  // up to speed in one frame unless a case says otherwise
        // 1000 degrees a frame, so turning is finished at once in tests that are not about it.
        agent->angularSpeed = 10000;
    }
    glm::vec3 at() const { return agent->transform().position(); }
    // Measured from +z towards +x: facing +z gives 0, facing +x gives 90.
    float yawDegrees() const {
        glm::vec3 f = agent->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

}  // namespace

TEST_F(Agents, ReachesTheDestinationOverTheGroundAndStops) {
    agent->setDestination({0, 7, 10});  // the destination's height is not the agent's business
    frames(1);
    EXPECT_NEAR(at().z, 0.5f, 1e-4f);
    EXPECT_NEAR(glm::length(agent->velocity()), 5.0f, 1e-4f);
    EXPECT_NEAR(agent->remainingDistance(), 9.5f, 1e-4f);
    // Thirty frames could cover 15 but only 9.5 is left, so the last move has to be cut short to
    // land on the spot. The path is still there after arrival.
    frames(30);
    EXPECT_NEAR(at().z, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(at().y, 1.0f);
    EXPECT_NEAR(agent->remainingDistance(), 0.0f, 1e-4f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(Agents, MovesByTheTable) {
    struct Case {
        const char* what;
        std::function<void(NavAgent&)> setUp;
        int frames;
        float expectedZ;
    };
    // Speed rises before the move is made: acceleration 10 gives speeds 1, 2 and 3, hence 0.1 +
    // 0.2 + 0.3. At half time a frame covers 0.25, so four make 1.0.
    const std::vector<Case> cases = {
        {"stopping distance", [](NavAgent& a) { a.stoppingDistance = 2.5f; }, 40, 7.5f},
        {"acceleration from rest", [](NavAgent& a) { a.acceleration = 10; }, 3, 0.1f + 0.2f + 0.3f},
        {"stopped", [](NavAgent& a) { a.isStopped = true; }, 5, 0.0f},
        {"no time passes", [](NavAgent& a) { a.world().time().timeScale = 0; }, 5, 0.0f},
        {"half time", [](NavAgent& a) { a.world().time().timeScale = 0.5f; }, 4, 1.0f},
        {"no path", [](NavAgent& a) { a.resetPath(); }, 5, 0.0f},
    };
    for (const auto& c : cases) {
        World w(1);
        auto& o = w.create("runner");
        auto& a = o.add<NavAgent>();
        a.speed = 5;
        a.acceleration = 1000;
        a.setDestination({0, 0, 10});
        // Runs after the destination is set, so that the "no path" case has a path to drop.
        c.setUp(a);
        for (int i = 0; i < c.frames; ++i) w.step(dt);
        EXPECT_NEAR(o.transform.position().z, c.expectedZ, 1e-4f) << c.what;
    }
}

TEST_F(Agents, ALoweredSpeedTakesEffectAtOnce) {
    agent->setDestination({0, 1, 100});
    frames(2);
    float z = at().z;
    agent->speed = 1;
    // The cap must show in velocity() as soon as the field is written, without waiting for a step.
    EXPECT_NEAR(glm::length(agent->velocity()), 1.0f, 1e-4f) << "read back before it moves again";
    frames(1);
    EXPECT_NEAR(at().z - z, 0.1f, 1e-4f);
    EXPECT_NEAR(glm::length(agent->velocity()), 1.0f, 1e-4f);
    agent->speed = 5;
    // From the lowered speed 1, one frame adds 10 * 0.1, giving 2 and not the old 5.
    agent->acceleration = 10;
    frames(1);
    EXPECT_NEAR(glm::length(agent->velocity()), 2.0f, 1e-4f) << "regained through acceleration";
}

TEST_F(Agents, SwitchedOffItStaysWhereItIsAndResumesFromRest) {
    agent->setDestination({0, 1, 100});
    frames(3);
    glm::vec3 stoppedAt = at();
    agent->setEnabled(false);
    frames(5);
    EXPECT_EQ(at(), stoppedAt);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));

    // With a low acceleration a leftover speed would show: resuming at 5 would cover 0.5 in the
    // frame, not 0.1.
    agent->acceleration = 10;
    agent->setEnabled(true);
    frames(1);
    EXPECT_NEAR(at().z - stoppedAt.z, 0.1f, 1e-4f) << "one frame of acceleration from rest";

    agent->object().setActive(false);
    glm::vec3 hidden = at();
    frames(3);
    EXPECT_EQ(at(), hidden) << "an inactive object's agent does not move it either";
}

TEST_F(Agents, TurnsTowardsTheMovementAtItsAngularSpeed) {
    agent->angularSpeed = 90;
    agent->setDestination({100, 1, 0});  // along +x: a quarter turn from facing +z
    frames(1);
    EXPECT_NEAR(yawDegrees(), 9.0f, 1e-3f);
    frames(4);
    EXPECT_NEAR(yawDegrees(), 45.0f, 1e-3f);
    // Fifteen frames allow 135 degrees in all, so the turn has to be clamped at the heading.
    frames(10);
    EXPECT_NEAR(yawDegrees(), 90.0f, 1e-3f) << "and no further";

    agent->angularSpeed = 100000;
    agent->setDestination({100, 1, -100});  // back towards -z
    frames(1);
    // Taken from where the agent stands after the move; it heads straight for the destination, so
    // the bearing is the same as before the step.
    glm::vec3 way = glm::vec3(100, 1, -100) - at();
    EXPECT_NEAR(yawDegrees(), glm::degrees(std::atan2(way.x, way.z)), 1e-3f) << "a big angular speed snaps";
}

TEST_F(Agents, WarpPutsItThereAtRestKeepingTheDestination) {
    agent->setDestination({0, 1, 100});
    frames(2);
    agent->acceleration = 10;
    agent->warp({3, 2, 50});
    EXPECT_EQ(at(), glm::vec3(3, 2, 50));
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    frames(1);
    // The way now leans from x 3 back to x 0, so z gains slightly under 0.1, within the wider
    // tolerance. The height given to warp is kept.
    EXPECT_NEAR(at().z, 50.1f, 1e-3f);
    EXPECT_FLOAT_EQ(at().y, 2.0f);
}
