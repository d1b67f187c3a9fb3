/*
 * Checks the parts poseFigure lays out for a figure's look, an animator state and a normalised
 * time, with no world or renderer in between. The tests find parts by name and compare their
 * positions and colours. Positions are in figure units, with the ground at y = 0, a height of
 * about one, and forward along +z. Most thresholds are loose, so a pose may be retouched as long
 * as its silhouette still reads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/prefabs/FigureLooks.h"
#include "frontend/FigurePose.h"
#include "platform/media/FigureLook.h"

using namespace rp;
using content::husbandLook;
using content::wifeLook;

namespace {

// Names must match exactly, and the first match wins. A missing part marks the test as failed but
// doesn't stop it: the origin comes back so the remaining checks can still run.
glm::vec3 where(const std::vector<FigurePart>& parts, const char* name) {
    for (const auto& p : parts)
        if (std::strcmp(p.name, name) == 0) return glm::vec3(p.transform[3]);
    ADD_FAILURE() << "no part " << name;
    return glm::vec3(0);
}

// Unlike where(), this takes a missing part as a valid answer, null, so a test can assert that a
// look lacks something. The pointer goes into the caller's vector, so the vector must be kept in a
// variable for as long as the result is used.
const FigurePart* find(const std::vector<FigurePart>& parts, const char* name) {
    for (const auto& p : parts)
        if (std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

}  // namespace

// The pose each animator state must read as from behind the runner: the camera only
// sees these silhouettes, so a state that poses like running is a lost cue to the player.
TEST(FigurePose, EachStateHasItsSilhouette) {
    const auto standing = poseFigure(*wifeLook(), "Idle", 0.0f);
    // This height is the yardstick for the slide, slip and giving-up cases. It is taken from the
    // standing wife and used for the husband as well, so his poses are measured against her
    // height.
    const float headHeight = where(standing, "head").y;
    EXPECT_GT(headHeight, 0.85f);
    EXPECT_LT(headHeight, 1.0f) << "a figure is one unit tall";

    struct Case {
        const char* state;
        float time;
        // A plain function pointer: the lambdas capture nothing and get the standing head height
        // as an argument. Those that don't need it leave it unnamed.
        bool (*holds)(const std::vector<FigurePart>&, float headHeight);
        const char* what;
    };
    // Times are normalised to the state's length, so 0.5 is halfway and 1.0 the end. With a
    // standing head at 0.9, for example, a slide must bring it below 0.675.
    const std::vector<Case> cases = {
        {"Slide", 0.5f, [](auto& p, float h) { return where(p, "head").y < 0.75f * h; },
         "a slide ducks the head"},
        {"slip", 0.5f, [](auto& p, float h) { return where(p, "head").y < 0.75f * h; },
         "names match in any case"},
        {"Jump", 0.5f,
         [](auto& p, float) { return where(p, "leftFoot").y > 0.12f && where(p, "rightFoot").y > 0.08f; },
         "a jump tucks both feet up"},
        {"Fall", 1.0f, [](auto& p, float) { return where(p, "head").y < 0.3f && where(p, "head").z < -0.6f; },
         "a fall ends lying on the back"},
        {"DodgeLeft", 0.5f, [](auto& p, float) { return where(p, "head").x < -0.05f; },
         "leans to the left (-x)"},
        {"DodgeRight", 0.5f, [](auto& p, float) { return where(p, "head").x > 0.05f; },
         "leans to the right (+x)"},
        {"Throw", 0.45f, [](auto& p, float) { return where(p, "rightHand").y > where(p, "head").y; },
         "the throwing hand goes up over the head"},
        {"Hit", 0.5f, [](auto& p, float) { return where(p, "head").z < -0.05f; },
         "a hit throws the head back"},
        {"Run", 0.125f,
         [](auto& p, float) { return std::abs(where(p, "leftFoot").z - where(p, "rightFoot").z) > 0.2f; },
         "running strides"},
        {"Caught", 1.0f,
         [](auto& p, float) {
             // The hands are compared with the head of the same pose, not with a fixed height, so
             // the check holds for both looks even if their proportions differ.
             return where(p, "leftHand").y > where(p, "head").y &&
                    where(p, "rightHand").y > where(p, "head").y && where(p, "head").z < 0.0f;
         },
         "caught: both hands flung up, leaning back"},
        {"GiveUp", 1.0f,
         [](auto& p, float h) {
             // The knee's height near the ground is what tells kneeling from a mere crouch, which
             // would lower the head too.
             return where(p, "head").y < 0.8f * h && where(p, "rightKnee").y < 0.08f &&
                    where(p, "leftHand").y > where(p, "head").y;
         },
         "giving up: down on one knee, hands up"},
        {"PropRaised", 0.3f,
         [](auto& p, float) {
             // The left hand has to stay below the head, which keeps this apart from the poses
             // with both hands up. The margin of 0.12 asks for a clearly raised hand, not one
             // level with the head.
             return where(p, "rightHand").y > where(p, "head").y + 0.12f &&
                    where(p, "leftHand").y < where(p, "head").y;
         },
         "one hand held high"},
        {"SomethingNew", 0.125f,
         [](auto& p, float) { return std::abs(where(p, "leftFoot").z - where(p, "rightFoot").z) > 0.2f; },
         "an unknown state runs"},
    };
    for (const auto& c : cases) {
        // Both figures run through the same lambda, so the trace is what names the state and the
        // expected cue when a check fails.
        SCOPED_TRACE(std::string(c.state) + ": " + c.what);
        EXPECT_TRUE(c.holds(poseFigure(*wifeLook(), c.state, c.time), headHeight));
        EXPECT_TRUE(c.holds(poseFigure(*husbandLook(), c.state, c.time), headHeight)) << "the husband too";
    }
}

TEST(FigurePose, OneShotStatesSettleAndLoopsKeepGoingPastTheirEnd) {
    // A one-shot state held past its end keeps its last pose rather than snapping back.
    EXPECT_EQ(where(poseFigure(*wifeLook(), "Fall", 1.0f), "head"),
              where(poseFigure(*wifeLook(), "Fall", 3.0f), "head"));
    // Running loops: normalised time 1.25 is the pose of 0.25.
    const auto a = where(poseFigure(*wifeLook(), "Run", 0.25f), "leftFoot");
    // One whole cycle is dropped from 1.25, leaving 0.25. The comparison allows a small distance
    // because wrapping the time may cost a little precision, whereas the settled fall above is
    // compared exactly.
    const auto b = where(poseFigure(*wifeLook(), "Run", 1.25f), "leftFoot");
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f);
}

TEST(FigurePose, WifeAndHusbandAreTellApart) {
    // Both are posed in the same state at the same time, so what differs between them comes from
    // the looks alone.
    const auto wife = poseFigure(*wifeLook(), "Run", 0.3f);
    const auto husband = poseFigure(*husbandLook(), "Run", 0.3f);
    EXPECT_NE(find(wife, "skirt"), nullptr);
    EXPECT_EQ(find(husband, "skirt"), nullptr);
    EXPECT_NE(find(husband, "moustache"), nullptr);
    EXPECT_NE(find(wife, "torso")->color, find(husband, "torso")->color);
    // The renderer's colour tints the garment.
    const auto tinted = poseFigure(*husbandLook(), "Run", 0.3f, {0.5f, 1, 1, 1});
    // The tint multiplies channel by channel: only red is halved here, since the other factors are
    // 1. The head below must keep its colour, which shows that the tint isn't spread over the
    // whole figure.
    EXPECT_FLOAT_EQ(find(tinted, "torso")->color.r, find(husband, "torso")->color.r * 0.5f);
    EXPECT_EQ(find(tinted, "head")->color, find(husband, "head")->color);
}

// The renderer builds whatever a look describes: its pieces where their bones are, its
// proportions, and the renderer's tint only on what the look marks as a garment.
TEST(FigurePose, TheFigureIsBuiltAsItsLookDescribesIt) {
    // A look made up here, not one of the game's, so the test fails if the builder has the wife's
    // or husband's pieces wired in. Fields left alone keep their defaults.
    FigureLook look;
    look.name = "scarecrow";
    // The final true marks the piece as a garment. The hands leave it out, so a tint of 0.5 takes
    // the arm's red from 0.2 to 0.1 while the hand's stays at 0.9.
    look.upperArms = {0.07f, {0.2f, 0.4f, 0.6f, 1}, true};
    look.hands = {0.065f, {0.9f, 0.8f, 0.7f, 1}};
    look.extras = {{"hat",
                    FigureExtra::Bone::Head,
                    FigureShape::Cylinder,
                    {0, 0.1f, 0},
                    {0.2f, 0.05f, 0.2f},
                    {0.1f, 0.1f, 0.1f, 1}}};
    const auto parts = poseFigure(look, "Anything", 0.0f, {0.5f, 1, 1, 1});

    const FigurePart* hat = find(parts, "hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->mesh, MeshKind::Cylinder);
    EXPECT_NEAR(where(parts, "hat").y, where(parts, "head").y + 0.1f, 1e-5f) << "worn on the head";
    EXPECT_FLOAT_EQ(find(parts, "leftUpperArm")->color.r, 0.1f) << "a garment takes the tint";
    EXPECT_EQ(find(parts, "leftHand")->color, look.hands.color) << "skin does not";

    // The parts above were built before this change and keep the old length, so they serve as the
    // baseline. The expected rise of 0.1 counts on a default thigh of 0.24; a new default would
    // need a new number here.
    look.thigh = 0.34f;  // longer legs stand the hips, and so the head, higher
    EXPECT_NEAR(where(poseFigure(look, "", 0.0f), "head").y, where(parts, "head").y + 0.1f, 1e-5f);
}
