/*
 * Walks a CharacterController against boxes and checks where it ends up, whether it counts as
 * grounded, and which hit and trigger callbacks it sets off. The fixture builds a floor and a
 * runner that carries both the controller and a log of those callbacks. Gravity is not supplied by
 * the controller here: `frame` steps the world and then adds a downward pull to the move, and that
 * pull is what brings the feet into contact with the floor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

using namespace rp;

namespace {

// Keeps callbacks in the order they arrive, so tests can compare whole sequences. The first two
// lists grow together: the same index in both is the same contact.
struct HitLog : Behaviour {
    std::vector<std::string> hits;
    std::vector<glm::vec3> normals;
    std::vector<std::string> triggers;
    void OnControllerHit(const ControllerHit& h) override {
        hits.push_back(h.collider->name());
        normals.push_back(h.normal);
    }
    void OnTriggerEnter(Collider& other) override { triggers.push_back(other.name()); }
};

struct Controller : ::testing::Test {
    World world{1};
    CharacterController* cc = nullptr;
    HitLog* log = nullptr;

    // `at` is the centre and `size` the full extent: the floor at y -0.5 with height 1 has its top
    // at 0.
    BoxCollider& block(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        auto& o = world.create(name);
        o.transform.setLocalPosition(at);
        auto& b = o.add<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    void SetUp() override {
        // The floor's top is at y 0; the runner stands with her feet on it.
        block("floor", {0, -0.5f, 0}, {40, 1, 40});
        auto& runner = world.create("runner");
        runner.transform.setLocalPosition({0, 1, 0});
        cc = &runner.add<CharacterController>();
        log = &runner.add<HitLog>();
    }
    glm::vec3 at() const { return cc->transform().position(); }
    // A frame of play: the runner moves by `delta` plus gravity's pull.
    void frame(glm::vec3 delta) {
        world.step(1.0f / 60);
        cc->Move(delta + glm::vec3(0, -0.2f, 0));
    }
};

}  // namespace

TEST_F(Controller, StandsOnTheFloorAndIsGrounded) {
    // Standing in the right place is not enough; a move has to meet the floor first.
    EXPECT_FALSE(cc->isGrounded());
    for (int i = 0; i < 10; ++i) frame({0, 0, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(at().y, 1.0f, 0.02f);
    EXPECT_EQ(log->hits.back(), "floor");
    EXPECT_NEAR(log->normals.back().y, 1.0f, 1e-3f);

    cc->transform().setLocalPosition(cc->transform().localPosition() * glm::vec3(1, 0, 1) +
                                     glm::vec3(0, 3, 0));  // in the air
    world.step(1.0f / 60);
    // Her feet are about 3 above the floor, so this move meets nothing and must clear the grounded
    // state left by the earlier ones.
    cc->Move({0, -0.1f, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(Controller, SlidesAlongAWallItRunsInto) {
    block("wall", {0, 1, 2}, {20, 2, 0.5f});  // its near face at z 1.75
    log->hits.clear();
    // Sixty moves of 0.05 ask for 3 along both axes; z ends at 1.75 less the radius 0.5.
    for (int i = 0; i < 60; ++i) frame({0.05f, 0, 0.05f});  // diagonally into the wall
    EXPECT_NEAR(at().z, 1.25f, 0.02f) << "held off by its radius";
    EXPECT_NEAR(at().x, 3.0f, 0.05f) << "the sideways part of the move is kept";
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NE(std::find(log->hits.begin(), log->hits.end(), "wall"), log->hits.end());
}

TEST_F(Controller, OneHitPerColliderPerMove) {
    block("wall", {0, 1, 0.7f}, {20, 2, 0.5f});
    world.step(1.0f / 60);
    // One move presses into the floor and the wall together. The whole list is compared, so a
    // second report of either, or another order, fails.
    cc->Move({0, -0.2f, 0.5f});
    EXPECT_EQ(log->hits, (std::vector<std::string>{"floor", "wall"}));
}

TEST_F(Controller, ClimbsALowLedgeButNotAHighOne) {
    // Lies between the two heights: the kerb's top is at 0.2, the ledge's at 0.8.
    cc->stepOffset = 0.3f;
    block("kerb", {0, 0.1f, 3.5f}, {20, 0.2f, 4});  // from z 1.5 on
    block("ledge", {5, 0.4f, 2}, {2, 0.8f, 1});
    for (int i = 0; i < 60; ++i) frame({0, 0, 0.05f});
    EXPECT_GT(at().z, 2.0f) << "up the kerb";
    EXPECT_NEAR(at().y, 1.2f, 0.03f);

    cc->transform().setLocalPosition({5, 1, 0});
    // The ledge's front is at z 1.5, level with the kerb's, so she halts at 1.0 and stays at floor
    // height.
    for (int i = 0; i < 60; ++i) frame({0, 0, 0.05f});
    EXPECT_NEAR(at().z, 1.0f, 0.02f) << "stopped by the ledge";
    EXPECT_NEAR(at().y, 1.0f, 0.03f);
}

TEST_F(Controller, IgnoresTriggersAndSwitchedOffCollidersButSetsTriggersOff) {
    block("pickup", {0, 1, 1}, {1, 1, 1}, true);
    auto& gate = block("gate", {0, 1, 3}, {4, 2, 0.5f});
    gate.setEnabled(false);
    // Forty moves of 0.1 make exactly 4, so any brush with either volume would show in z. She
    // spends many frames inside the pickup, yet the entry is logged once.
    for (int i = 0; i < 40; ++i) frame({0, 0, 0.1f});
    EXPECT_NEAR(at().z, 4.0f, 1e-3f) << "through the trigger and the switched-off gate";
    EXPECT_EQ(log->triggers, (std::vector<std::string>{"pickup"}))
        << "the capsule is seen by trigger volumes";
    EXPECT_EQ(std::find(log->hits.begin(), log->hits.end(), "pickup"), log->hits.end());
}
