#include <gtest/gtest.h>

#include <functional>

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
        panel.add<Image>().color = {0.2f, 0.3f, 0.4f, 0.8f};
        label = &panel.add<TextLabel>();
        label->text = "Still";
        cover.add<Canvas>().sortingOrder = 10;
        auto& whole = cover.add<RectPlacement>();
        whole.anchorMin = {0, 0};
        whole.anchorMax = {1, 1};
        whole.size = {0, 0};
        cover.add<Image>().color = {0.1f, 0.1f, 0.1f, 1.0f};
        cover.setActive(false);
        world.step(1.0f / 60);
    }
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
        {"a box moved",
         [](StillScene& s) {
             s.box.transform.setLocalPosition(s.box.transform.localPosition() + glm::vec3(0.01f, 0, 0));
         },
         true},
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
        ASSERT_TRUE(renderer.drawIfChanged(view.size())) << "the first frame is always drawn";
        c.change(s);
        s.world.step(1.0f / 60);
        EXPECT_EQ(renderer.drawIfChanged(view.size()), c.drawn);
        EXPECT_FALSE(renderer.drawIfChanged(view.size())) << "and then it holds";
        renderer.invalidate();
        EXPECT_TRUE(renderer.drawIfChanged(view.size())) << "an uncovered window is drawn again";
        EXPECT_TRUE(renderer.drawIfChanged({120, 160})) << "and so is a resized one";
    }
}

// Behind an opaque panel over the whole screen nothing shows: the scene moving there, or
// the interface under the panel changing, draws no frame; a panel the scene shows through
// does not hide it, and the panel leaving shows the scene again.
TEST(HeldFrame, WhatAnOpaquePanelHidesDrawsNoFrame) {
    struct Case {
        const char* what;
        float coverAlpha;
        std::function<void(StillScene&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"the box moved behind it", 1.0f,
         [](StillScene& s) {
             s.box.transform.setLocalPosition(s.box.transform.localPosition() + glm::vec3(0.5f, 0, 0));
         },
         false},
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
         [](StillScene& s) {
             s.box.transform.setLocalPosition(s.box.transform.localPosition() + glm::vec3(0.5f, 0, 0));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillScene s;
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
