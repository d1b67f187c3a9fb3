#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/prefabs/Collectables.h"
#include "content/prefabs/Props.h"
#include "content/themes/EnvironmentTheme.h"
#include "data/GameData.h"
#include "frontend/DrawList.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A camera at the origin looking down +z.
const glm::mat4 kViewProjection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 100.0f) *
                                  glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) *
                                  glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));

// The game's own pick-ups in front of the camera, one at a time, drawn frame by frame.
struct Pickups : ::testing::Test {
    rp::World world{1};
    rp::SceneObject& ground = world.create("Ground");
    const glm::vec3 at{0, 0, 8};

    // Every instance of `mesh` drawn in each of `frames` frames.
    std::vector<std::vector<rp::MeshInstance>> drawn(rp::MeshKind mesh, int frames) {
        std::vector<std::vector<rp::MeshInstance>> out;
        rp::DrawList list;
        for (int f = 0; f < frames; ++f) {
            world.step(kFrame);
            list.clear();
            rp::collectDrawables(world, kViewProjection, list);
            out.push_back(list.of(mesh));
        }
        return out;
    }
};

float angleBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

}  // namespace

// A coin's disc turns about the vertical where it stands; the volume that collects it
// stays on the coin, which does not move.
TEST_F(Pickups, ACoinSpinsAboutTheVerticalOverItsStillVolume) {
    const content::CoinTunables t;
    auto& coin = content::buildCoin(world, ground, "Coin", at, content::theme(0), t);
    const auto frames = drawn(rp::MeshKind::Cylinder, 31);
    ASSERT_EQ(frames.front().size(), 1u);
    const glm::mat4 a = frames.front().front().model, b = frames.back().front().model;
    // The disc's face (its cylinder axis) stays level and has turned half a second's worth.
    EXPECT_NEAR(glm::vec3(a[1]).y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::vec3(b[1]).y, 0.0f, 1e-4f);
    EXPECT_NEAR(angleBetween(glm::vec3(a[1]), glm::vec3(b[1])), t.spinSpeed * 30 * kFrame, 0.5f);
    for (const auto& f : frames)
        EXPECT_NEAR(glm::distance(glm::vec3(f.front().model[3]), at + glm::vec3(0, t.height, 0)), 0, 1e-4f);
    EXPECT_EQ(coin.transform.position(), at + glm::vec3(0, t.height, 0));
    ASSERT_NE(coin.get<rp::SphereCollider>(), nullptr);
}

// A diamond floats up and down about its height on an ease-in-out curve, all within its
// volume, which stays where it was put.
TEST_F(Pickups, ADiamondBobsAboutItsHeight) {
    const content::DiamondTunables t;
    auto& gem = content::buildDiamond(world, ground, "Diamond", at, content::theme(0), t);
    const float rest = at.y + t.height;
    std::vector<float> heights;
    for (const auto& f : drawn(rp::MeshKind::Box, int(4 * t.bobSeconds * 60))) {
        ASSERT_EQ(f.size(), 1u);
        heights.push_back(f.front().model[3].y);
        EXPECT_NEAR(f.front().model[3].x, at.x, 1e-4f);
        EXPECT_NEAR(f.front().model[3].z, at.z, 1e-4f);
    }
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_NEAR(*low, rest - t.bobHeight / 2, 1e-3f);
    EXPECT_NEAR(*high, rest + t.bobHeight / 2, 1e-3f);
    EXPECT_LT(t.bobHeight / 2, t.radius);
    EXPECT_EQ(gem.transform.position(), at + glm::vec3(0, t.height, 0));
    // Eased: the first steps off the bottom are smaller than those through the middle.
    EXPECT_LT(heights[2] - heights[1], heights[int(t.bobSeconds * 30)] - heights[int(t.bobSeconds * 30) - 1]);
}

// A prop on offer bobs and turns at a speed of its own within the spot's range; the
// pick-up itself, with its volume, does not move.
TEST_F(Pickups, APropOnOfferBobsAndTurns) {
    const content::PropSpotTunables spot;
    auto& pick = content::buildPropPickup(world, ground, "Frying Pan", game::Prop::FRYPAN, at, {1, 0, 0, 1},
                                          spot.pickup);
    pick.setActive(true);
    const auto frames = drawn(rp::MeshKind::Cylinder, int(2 * spot.pickup.bobSeconds * 60) + 4);
    ASSERT_EQ(frames.front().size(), 1u);  // the pan
    std::vector<float> heights;
    for (const auto& f : frames) heights.push_back(f.front().model[3].y);
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_NEAR(*high - *low, spot.pickup.bobHeight, 1e-3f);
    const glm::mat4 a = frames.front().front().model, b = frames[60].front().model;
    const float turned = angleBetween(glm::vec3(a[0]), glm::vec3(b[0]));
    EXPECT_GE(turned, spot.pickup.minTurn - 0.5f);
    EXPECT_LE(turned, spot.pickup.maxTurn + 0.5f);
    EXPECT_EQ(pick.transform.position(), at);
}
