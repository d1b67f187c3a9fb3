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

    StillScene() {
        camera.add<Camera>().isMain = true;
        box.transform.localPosition = {0, 0, 5};
        box.add<MeshRenderer>();
        panel.add<Canvas>();
        panel.add<RectPlacement>().size = {400, 200};
        panel.add<Image>().color = {0.2f, 0.3f, 0.4f, 0.8f};
        label = &panel.add<TextLabel>();
        label->text = "Still";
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
        {"a box moved", [](StillScene& s) { s.box.transform.localPosition.x += 0.01f; }, true},
        {"a box recoloured", [](StillScene& s) { s.box.get<MeshRenderer>()->color.g = 0.5f; }, true},
        {"the camera turned",
         [](StillScene& s) {
             s.camera.transform.lookAt({1, 0, 5});
         },
         true},
        {"a label's text", [](StillScene& s) { s.label->text = "Moving"; }, true},
        {"a panel faded", [](StillScene& s) { s.panel.get<Image>()->color.a = 0.5f; }, true},
        {"the box switched off", [](StillScene& s) { s.box.setActive(false); }, true},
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
