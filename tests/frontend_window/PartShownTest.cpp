#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ShownPixels.h"
#include "WindowFixture.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Framebuffer.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"

using namespace windowloop;

namespace {

// The same frame drawn whole, by a renderer of its own into a target of its own.
std::vector<uint8_t> drawnWhole(rp::World& world, glm::ivec2 size) {
    rp::Framebuffer target(size);
    rp::FrameRenderer renderer(world);
    target.bind();
    renderer.draw(size);
    std::vector<uint8_t> rgba = rp::readPixels(size);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window keeps no alpha
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return rgba;
}

size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return ~size_t(0);
    size_t n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

}  // namespace

// Paced by the clock, a frame where only a box moves is drawn and shown only where it
// changed, and what the window shows is the whole frame all the same.
TEST_F(WindowFixture, AFrameThatChangedInOnePlaceIsShownThereAndTheWindowHoldsTheWholeFrame) {
    if (std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "x11") != "x11")
        GTEST_SKIP() << "the window's pixels are read from X";
    world.create("camera").add<rp::Camera>().isMain = true;
    rp::SceneObject& box = world.create("box");
    box.transform.setLocalPosition({-1, 0, 6});
    box.add<rp::MeshRenderer>();
    rp::SceneObject& panel = world.create("panel");
    panel.add<rp::Canvas>();
    panel.add<rp::RectPlacement>().size = {400, 200};
    panel.add<rp::Image>().color = {0.2f, 0.3f, 0.4f, 0.8f};
    panel.add<rp::TextLabel>().text = "Shown";

    options.onOpen = [](rp::World&) { keepShownWhenCovered(window()); };
    options.now = {};  // the real clock: the loop keeps the pace and may show a part
    options.fps = 60;
    options.beforeStep = [&](rp::World&) {
        box.transform.setLocalPosition(box.transform.localPosition() + glm::vec3(0.02f, 0, 0));
    };
    std::vector<rp::ScreenRect> shown;
    options.onPresent = [&](const rp::ScreenRect& part) { shown.push_back(part); };
    std::vector<size_t> wrong;
    glm::ivec2 size{0};
    options.onFrame = [&](rp::World& w, int frame) {
        if (frame == 1) size = rp::currentDrawableSize();
        if (frame % 10 == 0)
            wrong.push_back(differingPixels(shownOnScreen(window(), size), drawnWhole(w, size)));
        return frame < 30;
    };
    ASSERT_EQ(rp::runWindowed(world, options), 0);

    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front().covers(size)) << "the first frame is shown whole";
    size_t parts = 0;
    for (const rp::ScreenRect& part : shown) parts += !part.covers(size);
    EXPECT_GT(parts, shown.size() / 2) << "the moving box's frames are shown in part";
    EXPECT_EQ(wrong, std::vector<size_t>(wrong.size(), 0)) << "pixels of the window unlike the whole frame";
    EXPECT_EQ(wrong.size(), 3u);
}
