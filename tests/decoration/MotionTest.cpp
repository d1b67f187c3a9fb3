#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "decoration/Animation.h"
#include "decoration/RotateObjects.h"
#include "decoration/RotateScript.h"
#include "platform/core/World.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 1 when two rotations are the same turn.
float sameTurn(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
}

glm::quat fromEuler(glm::vec3 degrees) {
    return glm::quat(glm::radians(degrees));
}

struct Sweep {
    const char* name;
    Animation::AnimationType type;
    Animation::Axis axis;
    glm::vec3 placed;  // local position (Linear) or Euler angles (Rotate) before it starts
    float scale;       // height or rotationSpeed
};

class CurveSweep : public ::testing::TestWithParam<Sweep> {};

// A straight curve from 0 to 1 with two seconds a sweep: the driven coordinate goes from
// 0 to the scale in two seconds and back in the next two, whatever it was placed at,
// and the other two coordinates stay where they were put.
TEST_P(CurveSweep, ThereInTwoSecondsAndBackInTwo) {
    const Sweep& s = GetParam();
    rp::World world;
    auto& o = world.create("Bobbing");
    const bool linear = s.type == Animation::AnimationType::Linear;
    if (linear)
        o.transform.setLocalPosition(s.placed);
    else
        o.transform.setLocalRotation(fromEuler(s.placed));
    auto& anim = o.add<Animation>();
    anim.animationType = s.type;
    anim.axis = s.axis;
    anim.curve = rp::AnimationCurve::Linear(0, 0, 1, 1);
    anim.timeForAnimation = 2;
    (linear ? anim.height : anim.rotationSpeed) = s.scale;

    const int i = static_cast<int>(s.axis);
    // The coordinate the motion should have given, checked against the whole pose.
    auto expectAt = [&](float value, int frame) {
        glm::vec3 want = s.placed;
        want[i] = value;
        if (linear) {
            const glm::vec3 p = o.transform.localPosition();
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(p[k], want[k], 1e-4f) << "frame " << frame << " axis " << k;
        } else {
            EXPECT_NEAR(sameTurn(o.transform.localRotation(), fromEuler(want)), 1.0f, 1e-5f)
                << "frame " << frame;
        }
    };

    std::vector<float> values;  // the phase's curve value, frame by frame, over 4.5 s
    for (int f = 1; f <= 270; ++f) {
        world.step(kFrame);
        values.push_back(anim.curve.Evaluate(anim.phase()));
        expectAt(values.back() * s.scale, f);
    }
    EXPECT_FLOAT_EQ(values.front(), 0.0f);  // set, not offset: the placed value is gone
    EXPECT_NEAR(values[59], 0.5f, 0.01f);   // one second in
    const auto top = std::max_element(values.begin(), values.end()) - values.begin() + 1;
    EXPECT_FLOAT_EQ(values[size_t(top - 1)], 1.0f);
    EXPECT_GE(top, 120);
    EXPECT_LE(top, 123);
    EXPECT_NEAR(values[179], 0.5f, 0.05f);  // a second on the way back, two rest frames late
    // Back at the bottom at four seconds, rising again after it.
    int bottom = 0;
    for (int f = int(top); f < int(values.size()) && !bottom; ++f)
        if (values[size_t(f)] == 0.0f) bottom = f + 1;
    EXPECT_GE(bottom, 240);
    EXPECT_LE(bottom, 247);
    EXPECT_GT(values.back(), 0.0f);
    for (int f = 1; f < top; ++f) EXPECT_GE(values[size_t(f)], values[size_t(f - 1)]) << "frame " << f + 1;
    for (int f = int(top); f < bottom; ++f) EXPECT_LE(values[size_t(f)], values[size_t(f - 1)]) << f + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CurveSweep,
    ::testing::Values(
        Sweep{"BobY", Animation::AnimationType::Linear, Animation::Axis::Y_Axis, {5, 7, 9}, 3},
        Sweep{"BobX", Animation::AnimationType::Linear, Animation::Axis::X_Axis, {5, 7, 9}, 3},
        Sweep{"SwingZ", Animation::AnimationType::Rotate, Animation::Axis::Z_Axis, {10, 20, 0}, 3},
        // Past 90 degrees an angle read back out of the rotation is another
        // triple; the other two must still stay as placed.
        Sweep{"SwingYPast90", Animation::AnimationType::Rotate, Animation::Axis::Y_Axis, {10, 0, 30}, 150}),
    [](const ::testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

// With no time for a sweep the phase only flips between the curve's ends: no division by
// zero, no NaN reaching the transform.
TEST(CurveSweepEdges, NoSweepTimeFlipsBetweenTheEnds) {
    rp::World world;
    auto& o = world.create("Flip");
    auto& anim = o.add<Animation>();
    anim.curve = rp::AnimationCurve::EaseInOut(0, 0, 1, 1);
    anim.timeForAnimation = 0;
    anim.height = 2;
    std::vector<float> seen;
    for (int f = 0; f < 8; ++f) {
        world.step(kFrame);
        seen.push_back(o.transform.localPosition().y);
    }
    for (float y : seen) EXPECT_TRUE(y == 0.0f || y == 2.0f) << y;
    EXPECT_NE(std::find(seen.begin(), seen.end(), 2.0f), seen.end());
    EXPECT_NE(std::find(seen.begin() + 2, seen.end(), 0.0f), seen.end());
}

// Each direction turns the object about that direction of its own frame, at 80 degrees
// a second unless the scene says otherwise.
TEST(RotateObjectsTurn, EachDirectionInTheObjectsOwnFrame) {
    using D = RotateObjects::MyEnum;
    struct Case {
        D dr;
        glm::vec3 axis;
    };
    const Case cases[] = {{D::Up, {0, 1, 0}},    {D::Down, {0, -1, 0}},   {D::Left, {-1, 0, 0}},
                          {D::Right, {1, 0, 0}}, {D::forward, {0, 0, 1}}, {D::backward, {0, 0, -1}}};
    const glm::quat placed = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dr));
        rp::World world;
        auto& o = world.create("Spinner");
        o.transform.setLocalRotation(placed);
        o.add<RotateObjects>().dr = c.dr;
        for (int f = 0; f < 60; ++f) world.step(kFrame);
        const glm::quat want = placed * glm::angleAxis(glm::radians(80.0f), c.axis);
        EXPECT_NEAR(sameTurn(o.transform.localRotation(), want), 1.0f, 1e-5f);
    }
    // Down at 80: minus 80 degrees about its own y in a second.
    rp::World world;
    auto& o = world.create("Down");
    o.add<RotateObjects>().dr = D::Down;
    for (int f = 0; f < 60; ++f) world.step(kFrame);
    EXPECT_NEAR(o.transform.localEulerAngles().y, -80.0f, 0.01f);
}

// A range of one speed turns at exactly that speed, about the chosen axis of its own frame.
TEST(RotateScriptTurn, AFixedRangeTurnsAtExactlyThatSpeed) {
    using A = RotateScript::Axis;
    const std::pair<A, glm::vec3> axes[] = {
        {A::X_Axis, {1, 0, 0}}, {A::Y_Axis, {0, 1, 0}}, {A::Z_Axis, {0, 0, 1}}};
    const glm::quat placed = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 0, 1));
    for (const auto& [axis, v] : axes) {
        SCOPED_TRACE(static_cast<int>(axis));
        rp::World world;
        auto& o = world.create("Prop");
        o.transform.setLocalRotation(placed);
        auto& spin = o.add<RotateScript>();
        spin.min_Speed = spin.max_Speed = 30;
        spin.axis = axis;
        for (int f = 0; f < 60; ++f) world.step(kFrame);
        EXPECT_EQ(spin.speed(), 30.0f);
        EXPECT_NEAR(sameTurn(o.transform.localRotation(), placed * glm::angleAxis(glm::radians(30.0f), v)),
                    1.0f, 1e-5f);
    }
}

// Every activation draws a new speed inside the range, from the behaviour's own draws:
// the world's random numbers come out exactly as they would without it.
TEST(RotateScriptTurn, EachActivationDrawsAfreshWithoutTouchingTheGamesDraws) {
    rp::World world(42), untouched(42);
    auto& o = world.create("Prop");
    auto& spin = o.add<RotateScript>();
    spin.min_Speed = 50;  // a range given high to low still draws between them
    spin.max_Speed = 10;
    world.step(kFrame);
    std::vector<float> speeds{spin.speed()};
    for (int i = 0; i < 20; ++i) {
        o.setActive(false);
        o.setActive(true);
        speeds.push_back(spin.speed());
    }
    for (float s : speeds) {
        EXPECT_GE(s, 10.0f);
        EXPECT_LE(s, 50.0f);
    }
    std::sort(speeds.begin(), speeds.end());
    EXPECT_GT(std::unique(speeds.begin(), speeds.end()) - speeds.begin(), 10);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(world.random().range(0, 1 << 30), untouched.random().range(0, 1 << 30));
}

}  // namespace
