/*
 * Builds a figure as a flat list of scaled unit meshes by following a chain of joint matrices: the
 * root carries the pelvis, which carries both legs and the waist, and the waist carries the torso,
 * head and arms. Each joint is its parent's matrix with an offset and often a turn, so bending one
 * moves everything beyond it. Builder applies a part's size only as it adds the part, which keeps
 * scale out of the joints.
 */
#include "frontend/FigurePose.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/media/FigureLook.h"

namespace rp {

namespace {

// Multiplied on the right, so the turn is about the joint's own origin and axes. A positive angle
// takes +y towards +z, and so a limb hanging along -y towards -z.
glm::mat4 rotX(const glm::mat4& m, float deg) {
    return glm::rotate(m, glm::radians(deg), glm::vec3(1, 0, 0));
}
glm::mat4 rotZ(const glm::mat4& m, float deg) {
    return glm::rotate(m, glm::radians(deg), glm::vec3(0, 0, 1));
}

MeshKind meshOf(FigureShape shape) {
    switch (shape) {
        case FigureShape::Cylinder:
            return MeshKind::Cylinder;
        case FigureShape::Sphere:
            return MeshKind::Sphere;
        default:
            return MeshKind::Box;
    }
}

struct Builder {
    const FigureLook& look;
    glm::vec4 tint;
    std::vector<FigurePart>& parts;
    glm::vec4 colorOf(const glm::vec4& color, bool tinted) const { return tinted ? color * tint : color; }
    void add(const char* name, MeshKind mesh, const glm::mat4& at, glm::vec3 size, glm::vec4 color) {
        parts.push_back({name, mesh, glm::scale(at, size), color});
    }
    // A limb hanging from its joint along -y.
    void limb(const char* name, const glm::mat4& joint, float length, const FigureSegment& s) {
        // The unit cylinder is centred on its origin, so it is lowered by half its length to put
        // its top at the joint: with length 0.2 it spans 0 to -0.2.
        add(name, MeshKind::Cylinder, glm::translate(joint, {0, -length / 2, 0}), {s.width, length, s.width},
            colorOf(s.color, s.tinted));
    }
    void joint(const char* name, const glm::mat4& at, const FigureSegment& s) {
        add(name, MeshKind::Sphere, at, glm::vec3(s.width), colorOf(s.color, s.tinted));
    }
    // The added part points into e.name, so the look and its extras must outlive the returned list
    // unchanged.
    void extras(FigureExtra::Bone bone, const glm::mat4& at) {
        for (const FigureExtra& e : look.extras)
            if (e.bone == bone)
                add(e.name.c_str(), meshOf(e.shape), glm::translate(at, e.offset), e.size,
                    colorOf(e.color, e.tinted));
    }
};

}  // namespace

std::vector<FigurePart> poseFigure(const FigureLook& look, const std::string& state, float normalizedTime,
                                   const glm::vec4& tint) {
    const FigurePose p = look.poses ? look.poses->at(state, normalizedTime) : FigurePose{};
    std::vector<FigurePart> parts;
    Builder b{look, tint, parts};
    // The height of the hips over straight legs: a thigh of 0.25, a shin of 0.22 and an ankle of
    // 0.03 give 0.5.
    const float hipHeight = look.thigh + look.shin + look.ankleHeight;

    // Positive pitch tips the figure's up axis towards +z (forward).
    glm::mat4 root = rotX(glm::mat4(1.0f), p.bodyPitch);
    // Raised after the root is turned, so bodyPitch tips the whole figure about the origin on the
    // ground, not about its hips.
    glm::mat4 pelvis = glm::translate(root, {0, hipHeight + p.lift - p.pelvisDrop, 0});

    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        // The minus sign makes a positive hip angle swing the leg forward, while the knee's
        // positive angle folds the shin back.
        glm::mat4 hip =
            rotX(glm::translate(pelvis, {left ? -look.hipSpread : look.hipSpread, 0, 0}), -p.hip[side]);
        b.limb(left ? "leftThigh" : "rightThigh", hip, look.thigh, look.thighs);
        glm::mat4 knee = rotX(glm::translate(hip, {0, -look.thigh, 0}), p.knee[side]);
        b.joint(left ? "leftKnee" : "rightKnee", knee, look.knees);
        b.limb(left ? "leftShin" : "rightShin", knee, look.shin, look.shins);
        glm::mat4 ankle = glm::translate(knee, {0, -look.shin, 0});
        b.add(left ? "leftFoot" : "rightFoot", MeshKind::Box, glm::translate(ankle, look.footOffset),
              look.foot, look.footColor);
    }
    b.extras(FigureExtra::Bone::Pelvis, pelvis);

    // Branches from the pelvis after the legs are done, so leaning the torso leaves them where
    // they stand.
    glm::mat4 waist = rotZ(rotX(pelvis, p.torsoPitch), p.torsoRoll);
    const float torsoHeight = look.torso.y;
    b.add("torso", MeshKind::Box, glm::translate(waist, {0, torsoHeight / 2, 0}), look.torso,
          b.colorOf(look.torsoColor, true));
    b.extras(FigureExtra::Bone::Waist, waist);

    glm::mat4 neck = glm::translate(waist, {0, torsoHeight, 0});
    // look.neck reaches from the top of the torso to the middle of the head, since the sphere is
    // centred here.
    glm::mat4 head = glm::translate(neck, {0, look.neck, 0});
    b.add("head", MeshKind::Sphere, head, glm::vec3(look.head), look.headColor);
    b.extras(FigureExtra::Bone::Head, head);

    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const float x = left ? -1.0f : 1.0f;
        glm::mat4 shoulder = glm::translate(neck, {x * look.shoulderSpread, -look.shoulderDrop, 0});
        // The sign of x mirrors the angle, so a positive shoulderOut lifts either arm away from
        // the body. The swing that follows is made in the tilted frame; swapping the two turns
        // would change the pose.
        shoulder = rotZ(shoulder, x * p.shoulderOut[side]);
        shoulder = rotX(shoulder, -p.shoulder[side]);
        b.limb(left ? "leftUpperArm" : "rightUpperArm", shoulder, look.upperArm, look.upperArms);
        // Negated like the shoulder, so a positive elbow angle brings the forearm forward.
        glm::mat4 elbow = rotX(glm::translate(shoulder, {0, -look.upperArm, 0}), -p.elbow[side]);
        b.joint(left ? "leftElbow" : "rightElbow", elbow, look.elbows);
        b.limb(left ? "leftForearm" : "rightForearm", elbow, look.forearm, look.forearms);
        b.joint(left ? "leftHand" : "rightHand", glm::translate(elbow, {0, -look.forearm, 0}), look.hands);
    }
    return parts;
}

}  // namespace rp
