#include "frontend/FigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace rp {

namespace {

constexpr float kPi = 3.14159265358979f;

// Joint angles in degrees. Limb swings are forward-positive; leans are forward- and
// left-positive.
struct Pose {
    float lift = 0;        // pelvis raised above standing height
    float bodyPitch = 0;   // the whole figure tipped about its feet (fall)
    float torsoPitch = 0;  // lean at the hips
    float torsoRoll = 0;
    float hip[2] = {0, 0};  // left, right
    float knee[2] = {0, 0};
    float shoulder[2] = {0, 0};
    float shoulderOut[2] = {0, 0};
    float elbow[2] = {0, 0};
    float pelvisDrop = 0;  // sitting lower than the legs would stand
};

struct Palette {
    glm::vec4 skin, hair, top, bottom, shoes;
};

bool has(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

float envelope(float t) {
    return std::sin(kPi * std::clamp(t, 0.0f, 1.0f));
}
float ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Pose running(float t) {
    Pose p;
    float phase = 2 * kPi * (t - std::floor(t)) * 2;  // two strides per loop
    float s = std::sin(phase);
    p.torsoPitch = 12;
    p.lift = 0.025f * std::abs(std::cos(phase));
    for (int side = 0; side < 2; ++side) {
        float sign = side == 0 ? 1.0f : -1.0f;
        p.hip[side] = 40 * s * sign;
        p.knee[side] = 20 + 55 * std::max(0.0f, -std::sin(phase + kPi / 2) * sign);
        p.shoulder[side] = -45 * s * sign;
        p.elbow[side] = 80;
        p.shoulderOut[side] = 8;
    }
    return p;
}

Pose idle(float t) {
    Pose p;
    float breath = std::sin(2 * kPi * t);
    for (int side = 0; side < 2; ++side) {
        p.shoulderOut[side] = 6 + 2 * breath;
        p.elbow[side] = 10;
        p.knee[side] = 3;
    }
    p.torsoPitch = 1 + breath;
    return p;
}

// Arms flung up, leaning back on the heels: found out, or caught.
Pose startled(float once) {
    Pose p = idle(0);
    float k = ease(once * 3);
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
Pose surrender(float t) {
    Pose p;
    float k = ease(std::min(t, 1.0f) * 2.5f);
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
Pose brandishing(float t) {
    Pose p;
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

Pose posed(const std::string& state, float t) {
    float once = std::clamp(t, 0.0f, 1.0f);
    if (has(state, "caught") || has(state, "startle")) return startled(once);
    if (has(state, "giveup") || has(state, "give up") || has(state, "surrender")) return surrender(t);
    if (has(state, "raise") || has(state, "brandish")) return brandishing(t);
    if (has(state, "fall")) {
        Pose p = idle(0);
        float k = ease(once * 1.6f);
        p.bodyPitch = -90 * k;
        for (int side = 0; side < 2; ++side) {
            p.shoulderOut[side] = 70 * k;
            p.shoulder[side] = 30 * k;
        }
        return p;
    }
    if (has(state, "hit")) {
        Pose p = running(t);
        float k = envelope(once);
        p.torsoPitch = 12 - 40 * k;
        for (int side = 0; side < 2; ++side) {
            p.shoulderOut[side] = 8 + 70 * k;
            p.shoulder[side] *= 1 - k;
            p.elbow[side] = 80 * (1 - k) + 20 * k;
        }
        return p;
    }
    if (has(state, "throw")) {
        Pose p = running(t);
        // Wind the right arm up behind the head, then whip it forward.
        float arm = once < 0.45f ? 200 * ease(once / 0.45f) : 200 - 140 * ease((once - 0.45f) / 0.55f);
        p.shoulder[1] = arm;
        p.elbow[1] = 30;
        p.torsoPitch = 12 + 10 * envelope(once);
        return p;
    }
    if (has(state, "slide") || has(state, "slip")) {
        Pose p;
        float k = ease(once * 5) * ease((1 - once) * 5);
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
    if (has(state, "jump")) {
        Pose p;
        float k = envelope(once);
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
    if (has(state, "left") || has(state, "right")) {
        Pose p = running(t);
        float lean = 20 * envelope(once) * (has(state, "left") ? 1.0f : -1.0f);
        p.torsoRoll = lean;
        p.shoulderOut[has(state, "left") ? 1 : 0] += std::abs(lean) * 2;
        return p;
    }
    if (has(state, "idle") || has(state, "stand") || has(state, "wait")) return idle(t);
    return running(t);
}

Palette palette(const std::string& role, const glm::vec4& tint) {
    if (role == "husband")
        return {{0.93f, 0.74f, 0.60f, 1},
                {0.22f, 0.15f, 0.10f, 1},
                glm::vec4(0.25f, 0.55f, 0.85f, 1) * tint,
                {0.18f, 0.22f, 0.35f, 1},
                {0.35f, 0.20f, 0.10f, 1}};
    return {{0.96f, 0.78f, 0.66f, 1},
            {0.45f, 0.22f, 0.10f, 1},
            glm::vec4(0.86f, 0.20f, 0.38f, 1) * tint,
            {0.86f, 0.20f, 0.38f, 1},
            {0.65f, 0.10f, 0.15f, 1}};
}

glm::mat4 rotX(const glm::mat4& m, float deg) {
    return glm::rotate(m, glm::radians(deg), glm::vec3(1, 0, 0));
}
glm::mat4 rotZ(const glm::mat4& m, float deg) {
    return glm::rotate(m, glm::radians(deg), glm::vec3(0, 0, 1));
}

struct Builder {
    std::vector<FigurePart>& parts;
    void add(const char* name, MeshKind mesh, const glm::mat4& at, glm::vec3 size, glm::vec4 color) {
        parts.push_back({name, mesh, glm::scale(at, size), color});
    }
    // A limb hanging from its joint along -y.
    void limb(const char* name, const glm::mat4& joint, float length, float width, glm::vec4 color) {
        add(name, MeshKind::Cylinder, glm::translate(joint, {0, -length / 2, 0}), {width, length, width},
            color);
    }
};

}  // namespace

std::vector<FigurePart> poseFigure(const std::string& role, const std::string& state, float normalizedTime,
                                   const glm::vec4& tint) {
    std::string lower = state;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const Pose p = posed(lower, normalizedTime);
    const bool wife = role != "husband";
    const Palette c = palette(role, tint);

    std::vector<FigurePart> parts;
    Builder b{parts};
    const float thigh = 0.24f, shin = 0.24f, upperArm = 0.16f, forearm = 0.15f;
    const float hipHeight = thigh + shin + 0.02f;

    // Positive pitch tips the figure's up axis towards +z (forward).
    glm::mat4 root = rotX(glm::mat4(1.0f), p.bodyPitch);
    glm::mat4 pelvis = glm::translate(root, {0, hipHeight + p.lift - p.pelvisDrop, 0});

    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        glm::mat4 hip = rotX(glm::translate(pelvis, {left ? -0.065f : 0.065f, 0, 0}), -p.hip[side]);
        b.limb(left ? "leftThigh" : "rightThigh", hip, thigh, wife ? 0.095f : 0.11f,
               wife ? c.skin : c.bottom);
        glm::mat4 knee = rotX(glm::translate(hip, {0, -thigh, 0}), p.knee[side]);
        b.add(left ? "leftKnee" : "rightKnee", MeshKind::Sphere, knee, glm::vec3(wife ? 0.085f : 0.1f),
              wife ? c.skin : c.bottom);
        b.limb(left ? "leftShin" : "rightShin", knee, shin, wife ? 0.08f : 0.095f, wife ? c.skin : c.bottom);
        glm::mat4 ankle = glm::translate(knee, {0, -shin, 0});
        b.add(left ? "leftFoot" : "rightFoot", MeshKind::Box, glm::translate(ankle, {0, -0.015f, 0.03f}),
              {0.075f, 0.04f, 0.13f}, c.shoes);
    }

    if (wife)
        b.add("skirt", MeshKind::Cylinder, glm::translate(pelvis, {0, -0.07f, 0}), {0.27f, 0.2f, 0.22f},
              c.bottom);
    else
        b.add("hips", MeshKind::Box, pelvis, {0.23f, 0.08f, 0.14f}, c.bottom);

    glm::mat4 waist = rotZ(rotX(pelvis, p.torsoPitch), p.torsoRoll);
    const float torsoHeight = 0.30f;
    b.add("torso", MeshKind::Box, glm::translate(waist, {0, torsoHeight / 2, 0}),
          {wife ? 0.22f : 0.27f, torsoHeight, wife ? 0.13f : 0.16f}, c.top);
    if (!wife)
        b.add("belt", MeshKind::Box, glm::translate(waist, {0, 0.02f, 0}), {0.275f, 0.03f, 0.165f}, c.shoes);

    glm::mat4 neck = glm::translate(waist, {0, torsoHeight, 0});
    glm::mat4 head = glm::translate(neck, {0, 0.085f, 0});
    b.add("head", MeshKind::Sphere, head, glm::vec3(0.15f), c.skin);
    if (wife) {
        b.add("hair", MeshKind::Box, glm::translate(head, {0, -0.03f, -0.05f}), {0.16f, 0.17f, 0.06f},
              c.hair);
        b.add("bun", MeshKind::Sphere, glm::translate(head, {0, 0.06f, -0.06f}), glm::vec3(0.08f), c.hair);
    } else {
        b.add("hair", MeshKind::Sphere, glm::translate(head, {0, 0.03f, -0.01f}), {0.155f, 0.1f, 0.155f},
              c.hair);
        b.add("moustache", MeshKind::Box, glm::translate(head, {0, -0.025f, 0.07f}), {0.07f, 0.015f, 0.02f},
              c.hair);
    }

    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const float x = left ? -1.0f : 1.0f;
        glm::mat4 shoulder = glm::translate(neck, {x * (wife ? 0.14f : 0.165f), -0.03f, 0});
        shoulder = rotZ(shoulder, x * p.shoulderOut[side]);
        shoulder = rotX(shoulder, -p.shoulder[side]);
        b.limb(left ? "leftUpperArm" : "rightUpperArm", shoulder, upperArm, 0.07f, wife ? c.skin : c.top);
        glm::mat4 elbow = rotX(glm::translate(shoulder, {0, -upperArm, 0}), -p.elbow[side]);
        b.add(left ? "leftElbow" : "rightElbow", MeshKind::Sphere, elbow, glm::vec3(0.065f),
              wife ? c.skin : c.top);
        b.limb(left ? "leftForearm" : "rightForearm", elbow, forearm, 0.06f, c.skin);
        b.add(left ? "leftHand" : "rightHand", MeshKind::Sphere, glm::translate(elbow, {0, -forearm, 0}),
              glm::vec3(0.065f), c.skin);
    }
    return parts;
}

}  // namespace rp
