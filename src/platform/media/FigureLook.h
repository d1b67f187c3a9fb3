#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace rp {

// A jointed figure's pose. Angles are in degrees, lengths in figure units (a figure is
// one unit tall). Limb swings are forward-positive; leans are forward- and
// left-positive. Of each pair, [0] is the left side.
struct FigurePose {
    float lift = 0;        // pelvis raised above standing height
    float bodyPitch = 0;   // the whole figure tipped about its feet
    float torsoPitch = 0;  // lean at the hips
    float torsoRoll = 0;
    float hip[2] = {0, 0};
    float knee[2] = {0, 0};
    float shoulder[2] = {0, 0};
    float shoulderOut[2] = {0, 0};
    float elbow[2] = {0, 0};
    float pelvisDrop = 0;  // sitting lower than the legs would stand
};

// The pose at a normalised time through an animator state (looping states count on
// past 1).
using FigureMotion = std::function<FigurePose(float normalizedTime)>;

// Which motion an animator state plays: the first entry with one of its words in the
// state's name (in any case), else `otherwise`; a state name of "" plays `otherwise`.
struct FigurePoseTable {
    struct Entry {
        std::vector<std::string> words;  // lower case
        FigureMotion motion;
    };
    std::vector<Entry> entries;
    FigureMotion otherwise;

    FigurePose at(const std::string& state, float normalizedTime) const;
};

enum class FigureShape { Box, Cylinder, Sphere };

// A limb segment or joint: its thickness (a joint's diameter) and colour.
struct FigureSegment {
    float width = 0.07f;
    glm::vec4 color{1.0f};
    bool tinted = false;  // the renderer's colour multiplies it (a garment)
};

// A piece worn on a bone (hair, a hat, a belt): a unit shape of `size` centred at
// `offset` in the bone's frame.
struct FigureExtra {
    enum class Bone { Pelvis, Waist, Head };
    std::string name;
    Bone bone = Bone::Head;
    FigureShape shape = FigureShape::Box;
    glm::vec3 offset{0.0f};
    glm::vec3 size{0.1f};
    glm::vec4 color{1.0f};
    bool tinted = false;
};

// What a jointed figure looks like: its proportions, its colours, the pieces it wears
// and the table of poses its animator states play. Content authors it; the renderer
// builds the figure from it, standing on the origin and facing +z.
struct FigureLook {
    std::string name;  // what the draw list calls a figure of this look

    float thigh = 0.24f, shin = 0.24f, upperArm = 0.16f, forearm = 0.15f;
    float ankleHeight = 0.02f;     // the hip stands at thigh + shin + ankleHeight
    float hipSpread = 0.065f;      // each hip joint from the middle
    float shoulderSpread = 0.14f;  // each shoulder from the middle
    float shoulderDrop = 0.03f;    // shoulders below the top of the torso
    float neck = 0.085f;           // the head's centre above the top of the torso
    glm::vec3 torso{0.22f, 0.30f, 0.13f};
    float head = 0.15f;
    glm::vec3 footOffset{0.0f, -0.015f, 0.03f};  // from the ankle
    glm::vec3 foot{0.075f, 0.04f, 0.13f};

    FigureSegment thighs, knees, shins, upperArms, elbows, forearms, hands;
    glm::vec4 torsoColor{1.0f};  // the renderer's colour multiplies it
    glm::vec4 headColor{1.0f};
    glm::vec4 footColor{1.0f};
    std::vector<FigureExtra> extras;  // drawn in this order, each where its bone is

    std::shared_ptr<const FigurePoseTable> poses;  // none: the figure stands still
};

}  // namespace rp
