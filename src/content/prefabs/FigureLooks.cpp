/*
 * Turns a playback time t into joint angles, one function per move, and packs the functions into a
 * pose table that both runners' looks point to. Several moves start from running() or idle(0) and
 * then change the joints that differ. Loops take t as it comes, while one-off gestures clamp it,
 * so their own motion stops at t = 1. No pose keeps state between frames: the same t gives the
 * same pose.
 */
#include "content/prefabs/FigureLooks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

using rp::FigureExtra;
using rp::FigurePose;
using rp::FigureShape;
using Bone = rp::FigureExtra::Bone;

constexpr float kPi = std::numbers::pi_v<float>;

// Half a sine wave: 0 at t = 0, 1 at 0.5 and 0 again at 1, so a gesture scaled by it grows out of
// the base pose and sinks back without a jump.
float envelope(float t) {
    return std::sin(kPi * std::clamp(t, 0.0f, 1.0f));
}
// Smoothstep, flat at both ends. Because it clamps, callers speed a move up by scaling t: ease(t *
// 3) is done at a third and then stays at 1.
float ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

FigurePose running(float t) {
    FigurePose p;
    float phase = 2 * kPi * (t - std::floor(t)) * 2;  // two strides per loop
    float s = std::sin(phase);
    p.torsoPitch = 12;
    p.lift = 0.025f * std::abs(std::cos(phase));
    for (int side = 0; side < 2; ++side) {
        float sign = side == 0 ? 1.0f : -1.0f;
        p.hip[side] = 40 * s * sign;
        p.knee[side] = 20 + 55 * std::max(0.0f, -std::sin(phase + kPi / 2) * sign);
        // The arm swings against the leg of its own side: at s = 1 the left hip is at 40 degrees
        // and the left shoulder at -45.
        p.shoulder[side] = -45 * s * sign;
        p.elbow[side] = 80;
        p.shoulderOut[side] = 8;
    }
    return p;
}

// At t = 0 the breath is zero, which makes idle(0) the still stance that startled() and falling()
// build on.
FigurePose idle(float t) {
    FigurePose p;
    float breath = std::sin(2 * kPi * t);
    for (int side = 0; side < 2; ++side) {
        p.shoulderOut[side] = 6 + 2 * breath;
        p.elbow[side] = 10;
        p.knee[side] = 3;
    }
    p.torsoPitch = 1 + breath;
    return p;
}

float once(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// Arms flung up, leaning back on the heels: found out, or caught.
FigurePose startled(float t) {
    FigurePose p = idle(0);
    float k = ease(once(t) * 3);
    p.torsoPitch = -14 * k;
    for (int side = 0; side < 2; ++side) {
        p.shoulder[side] = 150 * k;
        // Turned out while the arm hangs, turned in as it rises: the hands end up wide.
        p.shoulderOut[side] = 10 - 45 * k;
        p.elbow[side] = 25;
        p.knee[side] = 12 * k;
    }
    p.pelvisDrop = 0.015f * k;
    return p;
}

// Down on one knee, both hands up: the chase is over.
FigurePose surrender(float t) {
    FigurePose p;
    float k = ease(std::min(t, 1.0f) * 2.5f);
    // The pleading takes t unclamped, so it goes on after the kneeling is complete at t = 0.4; the
    // factor k fades it in on the way down.
    float plead = std::sin(2 * kPi * t) * k;
    p.pelvisDrop = 0.21f * k;
    p.hip[0] = 90 * k;  // the front leg, its shin upright
    p.knee[0] = 90 * k;
    p.hip[1] = 0;  // the knee behind on the ground
    p.knee[1] = 90 * k;
    p.torsoPitch = 6 + 2 * plead;
    for (int side = 0; side < 2; ++side) {
        p.shoulder[side] = 145 * k + 8 * plead;
        p.shoulderOut[side] = -20 * k;  // raised arms: inward turns them out
        p.elbow[side] = 35 * k;
    }
    return p;
}

// The right hand held high, shaking whatever it holds; the left on the hip.
FigurePose brandishing(float t) {
    FigurePose p;
    float shake = std::sin(2 * kPi * t * 2);
    p.torsoPitch = 6;
    p.hip[0] = 14;
    p.hip[1] = -8;
    p.knee[0] = 10;
    p.knee[1] = 4;
    p.shoulder[1] = 170 + 8 * shake;
    p.shoulderOut[1] = -14;
    p.elbow[1] = 12;
    p.shoulder[0] = -15;
    p.shoulderOut[0] = 35;
    p.elbow[0] = 95;
    return p;
}

FigurePose falling(float t) {
    FigurePose p = idle(0);
    // Complete at t = 0.625, since 0.625 * 1.6 = 1, and held from then on.
    float k = ease(once(t) * 1.6f);
    p.bodyPitch = -90 * k;
    for (int side = 0; side < 2; ++side) {
        p.shoulderOut[side] = 70 * k;
        p.shoulder[side] = 30 * k;
    }
    return p;
}

FigurePose hit(float t) {
    FigurePose p = running(t);
    // At k = 0 the lines below give back running()'s own numbers (12, 8, 80), so the blow blends
    // in and out of the run. At the peak the torso is at 12 - 40 = -28 and the arms stand out at
    // 78.
    float k = envelope(once(t));
    p.torsoPitch = 12 - 40 * k;
    for (int side = 0; side < 2; ++side) {
        p.shoulderOut[side] = 8 + 70 * k;
        p.shoulder[side] *= 1 - k;
        p.elbow[side] = 80 * (1 - k) + 20 * k;
    }
    return p;
}

FigurePose throwing(float t) {
    FigurePose p = running(t);
    const float o = once(t);
    // Wind the right arm up behind the head, then whip it forward.
    float arm = o < 0.45f ? 200 * ease(o / 0.45f) : 200 - 140 * ease((o - 0.45f) / 0.55f);
    // Both halves of the curve give 200 degrees at o = 0.45, so the arm does not jump where the
    // throw turns forward; it ends at 200 - 140 = 60. The left arm keeps its running swing.
    p.shoulder[1] = arm;
    p.elbow[1] = 30;
    p.torsoPitch = 12 + 10 * envelope(o);
    return p;
}

FigurePose sliding(float t) {
    FigurePose p;
    const float o = once(t);
    // Two ramps multiplied: down over the first fifth, up over the last, full in between. At o =
    // 0.1 this is ease(0.5) * 1 = 0.5.
    float k = ease(o * 5) * ease((1 - o) * 5);
    // As k falls to 0 the torso returns to 12 and the knees to 20, running()'s lean and its least
    // knee bend, which eases the change back to the run.
    p.torsoPitch = -55 * k + 12 * (1 - k);
    p.pelvisDrop = 0.40f * k;
    for (int side = 0; side < 2; ++side) {
        p.hip[side] = (side == 0 ? 85.0f : 75.0f) * k;
        p.knee[side] = (side == 0 ? 0.0f : 25.0f) * k + 20 * (1 - k);
        p.shoulder[side] = -35 * k;
        p.shoulderOut[side] = 20 * k;
        p.elbow[side] = 20;
    }
    return p;
}

FigurePose jumping(float t) {
    FigurePose p;
    float k = envelope(once(t));
    p.torsoPitch = 8;
    p.hip[0] = 25 + 45 * k;
    p.hip[1] = 10 + 20 * k;
    p.knee[0] = 40 + 60 * k;
    p.knee[1] = 30 + 50 * k;
    for (int side = 0; side < 2; ++side) {
        p.shoulder[side] = 60 + 90 * k;
        p.shoulderOut[side] = 15;
        p.elbow[side] = 25;
    }
    return p;
}

// Running with a lean to one side (+1 left, -1 right); the outer arm swings wide.
rp::FigureMotion dodging(float towards) {
    return [towards](float t) {
        FigurePose p = running(t);
        float lean = 20 * envelope(once(t)) * towards;
        p.torsoRoll = lean;
        // A lean to the left swings the right arm out, and the other way round: at the peak, 20
        // degrees of lean add 40 to the arm's 8.
        p.shoulderOut[towards > 0 ? 1 : 0] += std::abs(lean) * 2;
        return p;
    };
}

rp::FigureLook wife() {
    const glm::vec4 skin{0.96f, 0.78f, 0.66f, 1}, hair{0.45f, 0.22f, 0.10f, 1};
    const glm::vec4 dress{0.86f, 0.20f, 0.38f, 1}, shoes{0.65f, 0.10f, 0.15f, 1};
    rp::FigureLook l;
    l.name = "wife";
    l.torso = {0.22f, 0.30f, 0.13f};
    l.shoulderSpread = 0.14f;
    l.thighs = {0.095f, skin};
    l.knees = {0.085f, skin};
    l.shins = {0.08f, skin};
    l.upperArms = {0.07f, skin};
    l.elbows = {0.065f, skin};
    l.forearms = {0.06f, skin};
    l.hands = {0.065f, skin};
    l.torsoColor = dress;
    l.headColor = skin;
    l.footColor = shoes;
    l.extras = {
        {"skirt", Bone::Pelvis, FigureShape::Cylinder, {0, -0.07f, 0}, {0.27f, 0.2f, 0.22f}, dress},
        {"hair", Bone::Head, FigureShape::Box, {0, -0.03f, -0.05f}, {0.16f, 0.17f, 0.06f}, hair},
        {"bun", Bone::Head, FigureShape::Sphere, {0, 0.06f, -0.06f}, glm::vec3(0.08f), hair},
    };
    l.poses = runnerPoses();
    return l;
}

rp::FigureLook husband() {
    const glm::vec4 skin{0.93f, 0.74f, 0.60f, 1}, hair{0.22f, 0.15f, 0.10f, 1};
    const glm::vec4 shirt{0.25f, 0.55f, 0.85f, 1}, trousers{0.18f, 0.22f, 0.35f, 1};
    const glm::vec4 shoes{0.35f, 0.20f, 0.10f, 1};
    rp::FigureLook l;
    l.name = "husband";
    l.torso = {0.27f, 0.30f, 0.16f};
    l.shoulderSpread = 0.165f;
    l.thighs = {0.11f, trousers};
    l.knees = {0.1f, trousers};
    l.shins = {0.095f, trousers};
    l.upperArms = {0.07f, shirt, true};
    l.elbows = {0.065f, shirt, true};
    l.forearms = {0.06f, skin};
    l.hands = {0.065f, skin};
    l.torsoColor = shirt;
    l.headColor = skin;
    l.footColor = shoes;
    l.extras = {
        {"hips", Bone::Pelvis, FigureShape::Box, {0, 0, 0}, {0.23f, 0.08f, 0.14f}, trousers},
        {"belt", Bone::Waist, FigureShape::Box, {0, 0.02f, 0}, {0.275f, 0.03f, 0.165f}, shoes},
        {"hair", Bone::Head, FigureShape::Sphere, {0, 0.03f, -0.01f}, {0.155f, 0.1f, 0.155f}, hair},
        {"moustache", Bone::Head, FigureShape::Box, {0, -0.025f, 0.07f}, {0.07f, 0.015f, 0.02f}, hair},
    };
    l.poses = runnerPoses();
    return l;
}

}  // namespace

const std::shared_ptr<const rp::FigurePoseTable>& runnerPoses() {
    // Built on the first call and kept until the program ends; the language runs this initialiser
    // once even if several threads arrive together.
    static const std::shared_ptr<const rp::FigurePoseTable> table = [] {
        auto t = std::make_shared<rp::FigurePoseTable>();
        t->entries = {
            {{"caught", "startle"}, startled},
            {{"giveup", "give up", "surrender"}, surrender},
            {{"raise", "brandish"}, brandishing},
            {{"fall"}, falling},
            {{"hit"}, hit},
            {{"throw"}, throwing},
            {{"slide", "slip"}, sliding},
            {{"jump"}, jumping},
            {{"left"}, dodging(1.0f)},
            {{"right"}, dodging(-1.0f)},
            {{"idle", "stand", "wait"}, idle},
        };
        t->otherwise = running;
        return t;
    }();
    return table;
}

const std::shared_ptr<const rp::FigureLook>& wifeLook() {
    // The look is const because its users share the one object: a scene that wants a variant needs
    // a copy of its own.
    static const std::shared_ptr<const rp::FigureLook> look = std::make_shared<const rp::FigureLook>(wife());
    return look;
}

const std::shared_ptr<const rp::FigureLook>& husbandLook() {
    static const std::shared_ptr<const rp::FigureLook> look =
        std::make_shared<const rp::FigureLook>(husband());
    return look;
}

}  // namespace content
