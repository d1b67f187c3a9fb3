/*
 * Checks when a frame has to be drawn again and how much of it. Each case builds a fresh scene and
 * view, draws once, changes one thing, steps the world and asks the renderer again, so nothing
 * carries over between cases. Two tests look at the yes or no of drawIfChanged; the last takes the
 * rect that was redrawn and compares the pixels with a full drawing of the same scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frontend/FrameRenderer.h"
#include "frontend/OffscreenView.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"

using namespace rp;

namespace {

// A camera, a box ahead of it and a labelled panel: a frame drawn once, then asked again.
struct StillScene {
    // Must stay the first member: members are initialised in order, and the references below are
    // created from this world.
    World world{1};
    SceneObject& camera = world.create("camera");
    SceneObject& box = world.create("box");
    SceneObject& panel = world.create("panel");
    TextLabel* label = nullptr;

    // Over everything when switched on: a screen-wide panel, opaque unless faded.
    SceneObject& cover = world.create("cover");

    StillScene() {
        camera.add<Camera>().isMain = true;
        box.transform.setLocalPosition({0, 0, 5});
        box.add<MeshRenderer>();
        panel.add<Canvas>();
        panel.add<RectPlacement>().size = {400, 200};
        // At alpha 0.8 this panel lets the scene through, unlike the cover, so changes behind it
        // still count.
        panel.add<Image>().color = {0.2f, 0.3f, 0.4f, 0.8f};
        label = &panel.add<TextLabel>();
        label->text = "Still";
        cover.add<Canvas>().sortingOrder = 10;
        auto& whole = cover.add<RectPlacement>();
        // Anchors in opposite corners with no size of their own stretch the rect over the full
        // screen, whatever the target's size.
        whole.anchorMin = {0, 0};
        whole.anchorMax = {1, 1};
        whole.size = {0, 0};
        cover.add<Image>().color = {0.1f, 0.1f, 0.1f, 1.0f};
        // Off until a case switches it on; the tests of what it hides do so before their first
        // draw.
        cover.setActive(false);
        // Stepped once here, so the first frame a view draws already shows the finished scene.
        world.step(1.0f / 60);
    }

    // Takes an offset, not a position: {0.5, 0, 0} puts the box, which starts at {0, 0, 5}, at
    // {0.5, 0, 5}.
    void moveBox(glm::vec3 by) { box.transform.setLocalPosition(box.transform.localPosition() + by); }
};

}  // namespace

TEST(HeldFrame, OnlyAFrameThatDiffersFromTheOneOnScreenIsDrawnAgain) {
    struct Case {
        const char* what;
        std::function<void(StillScene&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing changed", [](StillScene&) {}, false},
        {"a box moved", [](StillScene& s) { s.moveBox(glm::vec3(0.01f, 0, 0)); }, true},
        {"a box recoloured", [](StillScene& s) { s.box.get<MeshRenderer>()->color.g = 0.5f; }, true},
        {"the camera turned",
         [](StillScene& s) {
             s.camera.transform.lookAt({1, 0, 5});
         },
         true},
        {"a label's text", [](StillScene& s) { s.label->text = "Moving"; }, true},
        {"a panel faded", [](StillScene& s) { s.panel.get<Image>()->color.a = 0.5f; }, true},
        {"the box switched off", [](StillScene& s) { s.box.setActive(false); }, true},
        {"an opaque panel came over it all", [](StillScene& s) { s.cover.setActive(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillScene s;
        OffscreenView view(s.world, {90, 160});
        FrameRenderer& renderer = view.renderer();
        // This draw becomes the frame on screen that the later answers are measured against.
        ASSERT_TRUE(renderer.drawIfChanged(view.size())) << "the first frame is always drawn";
        c.change(s);
        // Stepped in the unchanged case too, so time passing does not by itself count as a
        // difference.
        s.world.step(1.0f / 60);
        EXPECT_EQ(renderer.drawIfChanged(view.size()), c.drawn);
        EXPECT_FALSE(renderer.drawIfChanged(view.size())) << "and then it holds";
        // Nothing in the scene differs here, so the draw that follows is owed to this call alone.
        renderer.invalidate();
        EXPECT_TRUE(renderer.drawIfChanged(view.size())) << "an uncovered window is drawn again";
        // The new size goes to the renderer while the view stays 90 by 160; a change of width
        // alone is enough for a new frame.
        EXPECT_TRUE(renderer.drawIfChanged({120, 160})) << "and so is a resized one";
    }
}

// Behind an opaque panel over the whole screen nothing shows: the scene moving there, or
// the interface under the panel changing, draws no frame; a panel the scene shows through
// does not hide it, and the panel leaving shows the scene again.
TEST(HeldFrame, WhatAnOpaquePanelHidesDrawsNoFrame) {
    struct Case {
        const char* what;
        // The cover's alpha before the first draw, which decides whether the scene behind it can
        // be seen.
        float coverAlpha;
        std::function<void(StillScene&)> change;
        bool drawn;
    };
    // The box makes the same move of 0.5 twice. Under alpha 1 no frame is drawn; under 0.97 one
    // is, since 0.03 of the scene still comes through.
    const Case cases[] = {
        {"the box moved behind it", 1.0f, [](StillScene& s) { s.moveBox(glm::vec3(0.5f, 0, 0)); }, false},
        {"the camera turned behind it", 1.0f,
         [](StillScene& s) {
             s.camera.transform.lookAt({1, 0, 5});
         },
         false},
        {"a label under it changed", 1.0f, [](StillScene& s) { s.label->text = "Moving"; }, false},
        {"the panel itself changed colour", 1.0f, [](StillScene& s) { s.cover.get<Image>()->color.r = 0.5f; },
         true},
        {"the panel went away", 1.0f, [](StillScene& s) { s.cover.setActive(false); }, true},
        {"the box moved behind a panel it shows through", 0.97f,
         [](StillScene& s) { s.moveBox(glm::vec3(0.5f, 0, 0)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillScene s;
        // The cover is put up and stepped before the first draw, so that its arrival is not
        // mistaken for the change under test.
        s.cover.get<Image>()->color.a = c.coverAlpha;
        s.cover.setActive(true);
        s.world.step(1.0f / 60);
        OffscreenView view(s.world, {90, 160});
        FrameRenderer& renderer = view.renderer();
        ASSERT_TRUE(renderer.drawIfChanged(view.size()));
        c.change(s);
        s.world.step(1.0f / 60);
        EXPECT_EQ(renderer.drawIfChanged(view.size()), c.drawn);
    }
}

namespace {

// Pixels that differ between two frames of the same size, and the first of them.
std::string differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, glm::ivec2 size) {
    if (a.size() != b.size()) return "frames of different sizes";
    size_t count = 0, first = 0;
    // Moves one RGBA pixel, four bytes, at a time. The count goes up for differing pixels only,
    // and the index is kept when it first leaves zero.
    for (size_t i = 0; i < a.size(); i += 4)
        if (!std::equal(&a[i], &a[i] + 4, &b[i]) && count++ == 0) first = i / 4;
    if (count == 0) return "";
    // Turns the index into a column and a row: in a frame 90 wide, pixel 185 is at (5, 2).
    return std::to_string(count) + " pixels, the first at (" + std::to_string(first % size_t(size.x)) + ", " +
           std::to_string(first / size_t(size.x)) + ") from the top left";
}

}  // namespace

// Over the frame drawn before, the part redrawn makes the whole new frame: the box
// moved, its old place too, the interface over it; and a change that moves every pixel
// redraws them all. Letterboxed as well, where the game's rect is not the whole target.
TEST(HeldFrame, APartRedrawnOverTheLastFrameMakesTheWholeOfTheNewOne) {
    struct Case {
        const char* what;
        std::function<void(StillScene&)> change;
        // Whether the redrawn part must be the full target, or must stay smaller than it.
        bool whole;
    };
    const Case cases[] = {
        {"a box moved", [](StillScene& s) { s.moveBox(glm::vec3(0.6f, 0.3f, 0)); }, false},
        {"a box recoloured", [](StillScene& s) { s.box.get<MeshRenderer>()->color.g = 0.5f; }, false},
        {"a second box came behind it",
         [](StillScene& s) {
             auto& other = s.world.create("behind");
             other.transform.setLocalPosition({0.4f, 0.4f, 7});
             other.add<MeshRenderer>().color = {0.9f, 0.2f, 0.2f, 1};
         },
         false},
        {"the box switched off", [](StillScene& s) { s.box.setActive(false); }, false},
        {"a label's text", [](StillScene& s) { s.label->text = "Moving"; }, false},
        {"a panel faded", [](StillScene& s) { s.panel.get<Image>()->color.a = 0.5f; }, false},
        {"the camera turned",
         [](StillScene& s) {
             s.camera.transform.lookAt({1, 0, 5});
         },
         true},
        {"an opaque panel came over it all", [](StillScene& s) { s.cover.setActive(true); }, true},
    };
    // 90x160 has the game's own 9 to 16 shape and 160x160 does not. Since covers() is asked about
    // the full target, a change of everything has to take in the bars as well.
    for (const glm::ivec2 size : {glm::ivec2{90, 160}, glm::ivec2{160, 160}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(size.x) + "x" +
                         std::to_string(size.y));
            StillScene s;
            OffscreenView view(s.world, size);
            ASSERT_TRUE(view.renderChangedPart().covers(size)) << "the first frame is drawn whole";
            c.change(s);
            s.world.step(1.0f / 60);
            const ScreenRect part = view.renderChangedPart();
            // Each case changes something that can be seen, so an empty part would mean a missed
            // change.
            ASSERT_FALSE(part.empty());
            EXPECT_EQ(part.covers(size), c.whole);
            // Read out before render() below, which draws the full frame into the same view.
            const std::vector<uint8_t> redrawn = view.pixels();
            EXPECT_TRUE(view.renderChangedPart().empty()) << "and then it holds";
            // Draws everything whatever has changed, which gives the picture that the partial one
            // must match byte for byte.
            view.render();
            EXPECT_EQ(differences(redrawn, view.pixels(), size), "")
                << "against the whole frame drawn afresh";
        }
    }
}
