/*
 * Renders scenes offscreen through OpenGL and judges them by their pixels. The fixture holds one
 * world and skips the test where no context can be made; helpers fill that world with shapes and
 * interface rects. One test writes a PNG and loads it back, the others read the view's pixels
 * directly, and both ways end in the same picture type. The checks look for colours in known
 * places instead of comparing with stored images, so small differences between drivers do not
 * matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "content/prefabs/FigureLooks.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Framebuffer.h"
#include "frontend/Frontend.h"
#include "frontend/OffscreenView.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"

using namespace rp;

namespace {

// Four bytes a pixel, with no padding between rows. Reads are not checked against the size, so a
// test that loads a file must assert the size first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // y counts from the top row, as the file stores it.
    glm::ivec3 at(int x, int y) const {
        // At width 540, pixel (120, 912) starts at byte (912 * 540 + 120) * 4 = 1970400.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The plain mean of the three channels, from 0 to 255; the ad test takes below 40 as dark and
    // above 200 as bright.
    float brightness(int x, int y) const {
        auto c = at(x, y);
        return (c.r + c.g + c.b) / 3.0f;
    }
};

Picture fromPixels(glm::ivec2 size, std::vector<uint8_t> rgba) {
    return {size.x, size.y, std::move(rgba)};
}

// A file that cannot be read gives a picture without pixels, which the caller notices by its size.
Picture load(const std::string& file) {
    Picture img;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, as the indexing in at() relies on it; the
    // file's own channel count is not used.
    unsigned char* data = stbi_load(file.c_str(), &img.width, &img.height, &channels, 4);
    if (!data) return img;
    img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
    stbi_image_free(data);
    return img;
}

// Hands the renderer back, so that a caller can still set what the arguments do not cover, such as
// emissive or the figure.
MeshRenderer& shape(World& w, const char* name, MeshRenderer::Shape s, glm::vec3 pos, glm::vec3 size,
                    glm::vec4 color) {
    auto& o = w.create(name);
    o.transform.setLocalPosition(pos);
    auto& r = o.add<MeshRenderer>();
    r.setShape(s);
    r.setSize(size);
    r.color = color;
    return r;
}

// With both anchors on one point the rect keeps a fixed size in reference units and sits around
// that point of its parent.
RectPlacement& placed(World& w, const char* name, SceneObject* parent, glm::vec2 anchor, glm::vec2 size) {
    auto& o = w.create(name, parent);
    auto& r = o.add<RectPlacement>();
    r.anchorMin = r.anchorMax = anchor;
    r.size = size;
    return r;
}

// The blue limit keeps white out. The label's colour passes, while the panel behind it, about (26,
// 26, 102), fails.
bool yellow(glm::ivec3 c) {
    return c.r > 180 && c.g > 180 && c.b < 90;
}
bool green(glm::ivec3 c) {
    return c.g > 200 && c.r < 60 && c.b < 60;
}

struct ScreenshotFixture : ::testing::Test {
    World world{3};
    std::string file;

    void SetUp() override {
        // A display, or SDL's EGL offscreen driver, gives a GL context; some machines
        // have neither.
        try {
            // Built only to find out whether it throws; it is gone again before the test begins.
            OffscreenView probe(world, {16, 16});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no OpenGL 3.3 context (" << e.what() << "); run under xvfb-run";
        }
        // The test's name is part of the path, so two tests do not write over each other's
        // pictures.
        file = (std::filesystem::temp_directory_path() /
                ("rp_frontend_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"))
                   .string();
    }

    // Only adds objects: the caller has to step the world or take the screenshot, which also
    // applies to buildInterface().
    void buildScene() {
        shape(world, "ground", MeshRenderer::Shape::Plane, {0, 0, 40}, {9, 1, 120}, {0.35f, 0.35f, 0.38f, 1});
        for (int i = 0; i < 6; ++i) {
            // Even buildings stand at x -8 and odd ones at 8, from z 6 to 46, and their green
            // rises from 0.55 to 0.8, so that no two look the same.
            float side = i % 2 ? 1.0f : -1.0f;
            shape(world, "building", MeshRenderer::Shape::Box, {side * 8, 4, 6.0f + i * 8}, {5, 8, 6},
                  {0.9f, 0.55f + 0.05f * i, 0.3f, 1});
        }
        shape(world, "hurdle", MeshRenderer::Shape::Box, {2.5f, 0.5f, 12}, {2, 1, 0.4f},
              {0.9f, 0.1f, 0.1f, 1});
        shape(world, "coin", MeshRenderer::Shape::Cylinder, {0, 1, 8}, {0.6f, 0.1f, 0.6f},
              {1, 0.85f, 0.1f, 1})
            .emissive = true;
        shape(world, "ball", MeshRenderer::Shape::Sphere, {-2.5f, 0.6f, 10}, glm::vec3(1.2f),
              {0.2f, 0.8f, 0.3f, 1});
        shape(world, "wife", MeshRenderer::Shape::Figure, {0, 0, 2}, {0.6f, 1.7f, 0.4f}, glm::vec4(1))
            .figure = content::wifeLook();
        shape(world, "husband", MeshRenderer::Shape::Figure, {2.5f, 0, 7}, {0.6f, 1.8f, 0.4f}, glm::vec4(1))
            .figure = content::husbandLook();
        auto& sparks = world.create("sparks").add<ParticleEffect>();
        // The same x and z as the second figure, at a height of 1.9 where that figure's size is
        // 1.8.
        sparks.transform().setLocalPosition({2.5f, 1.9f, 7});
        sparks.color = {0.3f, 0.9f, 1.0f, 1};
        sparks.size = 0.2f;
        sparks.playOnAwake = true;

        auto& camera = world.create("camera");
        camera.transform.setLocalPosition({0, 3.2f, -4});
        camera.transform.lookAt({0, 1, 10});
        auto& cam = camera.add<Camera>();
        cam.isMain = true;
        // The ground ends at z 100, about 104 from the camera, so it is not cut off.
        cam.farClip = 150;
        cam.clearColor = {0.6f, 0.8f, 1.0f, 1};
    }

    // A panel near the top with a yellow label, a half-filled green bar near the bottom,
    // and a red cover over everything that its canvas group fades out entirely.
    void buildInterface() {
        auto& hud = world.create("hud");
        hud.add<Canvas>();
        auto& panel = placed(world, "panel", &hud, {0.5f, 0.9f}, {900, 200});
        panel.object().add<Image>().color = {0.1f, 0.1f, 0.4f, 1};
        // As large as the panel and centred in it, so the search for yellow can keep to the
        // panel's own rect.
        auto& label =
            placed(world, "label", &panel.object(), {0.5f, 0.5f}, {900, 200}).object().add<TextLabel>();
        label.text = "COINS 120";
        label.fontSize = 96;
        label.color = {1, 1, 0, 1};
        auto& bar = placed(world, "bar", &hud, {0.5f, 0.05f}, {800, 60}).object().add<Image>();
        bar.color = {0, 1, 0, 1};
        bar.filled = true;
        bar.setFillAmount(0.5f);

        auto& top = world.create("fader");
        // Sorted above the other canvas, so the cover would hide everything if it were drawn.
        top.add<Canvas>().sortingOrder = 5;
        // The cover itself is solid red, so if the group's alpha were ignored, pure red would turn
        // up in the picture.
        top.add<CanvasGroup>().alpha = 0.0f;
        placed(world, "cover", &top, {0.5f, 0.5f}, {1080, 1920}).object().add<Image>().color = {1, 0, 0, 1};
    }
};

}  // namespace

TEST_F(ScreenshotFixture, SceneAndInterfaceRenderIntoAPngOfTheAskedSize) {
    buildScene();
    buildInterface();
    ASSERT_EQ(renderScreenshot(world, file, 3, 540, 960), 0) << ::testing::PrintToString(world.log().lines());
    Picture img = load(file);
    // Asserted, not just expected, because the loops below index the pixels by this size.
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    // Every third pixel both ways is packed into one number, red highest, so that the set counts
    // distinct colours.
    std::set<int> colours;
    for (int y = 0; y < img.height; y += 3)
        for (int x = 0; x < img.width; x += 3) {
            auto c = img.at(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 200u) << "a lit, fogged scene has many shades";

    // 540x960 is half the reference size: the panel spans x 45..495, rows 46..146.
    int inLabel = 0;
    for (int y = 46; y < 146; ++y)
        for (int x = 45; x < 495; ++x) inLabel += yellow(img.at(x, y));
    EXPECT_GT(inLabel, 400) << "the label's glyphs are drawn on the panel";
    // The bar is 400 pixels wide here, from x 70 to 470, and its middle is on row 912. Half
    // filled, it is green up to x 270, which puts 120 inside and 420 outside.
    EXPECT_TRUE(green(img.at(120, 912))) << "the bar's filled half";
    EXPECT_FALSE(green(img.at(420, 912))) << "the bar's empty half";
    int red = 0;
    for (int y = 0; y < img.height; y += 10)
        for (int x = 0; x < img.width; x += 10) red += img.at(x, y) == glm::ivec3(255, 0, 0);
    EXPECT_EQ(red, 0) << "a canvas group at alpha 0 hides its canvas";
}

TEST_F(ScreenshotFixture, AnAdCoversTheGameAndItsCloseButtonClosesIt) {
    buildScene();
    auto& ads = world.system<AdsSdk>();
    AdSettings settings;
    // Short times keep the test brief: 12 frames are 0.2 seconds, past the loading time of 0.1,
    // and the 40 frames further down are about 0.67, past the ad's 0.5.
    settings.loadLatency = 0.1f;
    settings.adLength = 0.5f;
    ads.setSettings(settings);
    // Keeps the ad up after its countdown, so that its end can be put down to the tap.
    ads.closeByItself = false;
    auto ad = ads.CreateRewarded(settings.rewardedUnitId);
    bool closed = false;
    ad->OnAdClosed += [&] { closed = true; };
    ad->LoadAd(AdRequest::Builder().Build());
    world.run(12, 1.0f / 60);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    world.step(1.0f / 60);
    ASSERT_NE(ads.showing(), nullptr);

    OffscreenView view(world, {540, 960});
    view.render();
    Picture counting = fromPixels(view.size(), view.pixels());
    // The 3D scene is bright (sky, buildings); under the overlay nearly everything is dark.
    int dark = 0, samples = 0;
    // The samples are counted in the loop's header: 68 columns by 120 rows make 8160, of which
    // more than 6528 must be dark.
    for (int y = 0; y < counting.height; y += 8)
        for (int x = 0; x < counting.width; x += 8, ++samples) dark += counting.brightness(x, y) < 40;
    EXPECT_GT(dark, samples * 8 / 10);

    const auto button = AdOverlay::closeButton(view.size());
    const glm::vec2 centre = (button.min + button.max) / 2.0f;
    // The button's rect has y counted from the bottom and a picture has it from the top, so the
    // row is turned over: 0 becomes 959.
    const int bx = static_cast<int>(centre.x), byTop = view.size().y - 1 - static_cast<int>(centre.y);
    // This point, 90 pixels left of the centre, is read again once the button shows and must then
    // be bright.
    EXPECT_LT(counting.brightness(bx - 90, byTop), 40) << "no close button before the countdown ends";

    // Taps have y counted from the bottom as the button's rect does, so the centre is passed as it
    // is; the step lets the tap take effect.
    view.renderer().tap(centre, view.size());
    world.step(1.0f / 60);
    EXPECT_NE(ads.showing(), nullptr) << "the ad cannot be closed while it counts down";

    world.run(40, 1.0f / 60);
    ASSERT_TRUE(ads.showing() && ads.showing()->closable);
    view.render();
    Picture closable = fromPixels(view.size(), view.pixels());
    EXPECT_GT(closable.brightness(bx - 90, byTop), 200) << "the close button shows";

    view.renderer().tap({5, 5}, view.size());
    world.step(1.0f / 60);
    EXPECT_NE(ads.showing(), nullptr) << "a tap beside the button does not close the ad";
    // The very tap that was refused during the countdown now closes the ad.
    view.renderer().tap(centre, view.size());
    world.run(2, 1.0f / 60);
    EXPECT_EQ(ads.showing(), nullptr);
    EXPECT_TRUE(closed);
    // Left in the temporary folder for a look.
    writePng(file + ".counting.png", view.size(), counting.rgba);
    writePng(file + ".closable.png", view.size(), closable.rgba);
}

// A model shown in an interface rect: lit (so more than one shade), inside the rect only,
// and, kept switched off, nowhere in the 3D scene.
TEST_F(ScreenshotFixture, AModelViewDrawsItsModelLitInsideItsRectOnly) {
    auto& camera = world.create("camera");
    camera.add<Camera>().isMain = true;
    // On black, whatever is red must come from the model.
    camera.get<Camera>()->clearColor = {0, 0, 0, 1};
    auto& holder = world.create("holder");
    auto& model = world.create("model", &holder);
    auto& block = world.create("block", &model);
    block.transform.setLocalPosition({0, 0, 3});  // in front of the camera, were it drawn there
    auto& mesh = block.add<MeshRenderer>();
    mesh.setSize({1, 0.5f, 0.8f});
    mesh.color = {0.9f, 0.2f, 0.2f, 1};
    // Switches off the branch that holds the model, which keeps it out of the scene; the view
    // below is pointed at the model directly and shows it all the same.
    holder.setActive(false);

    auto& hud = world.create("hud");
    hud.add<Canvas>();
    // The reference is 1080x1920; at 540x960 this rect spans x 135..405, rows 330..630.
    auto& tile = placed(world, "tile", &hud, {0.5f, 0.5f}, {540, 600});
    tile.object().add<ModelView>().model = &model;
    world.step(1.0f / 60);

    OffscreenView view(world, {540, 960});
    view.render();
    Picture img = fromPixels(view.size(), view.pixels());
    std::set<int> reds;
    int outside = 0;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            const glm::ivec3 c = img.at(x, y);
            // The block's red is 4.5 times its green and blue, so it still passes when shading
            // darkens all three evenly; the limit of 60 leaves out what is nearly black.
            const bool red = c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b;
            const bool inRect = x >= 135 && x < 405 && y >= 330 && y < 630;
            if (red && inRect) reds.insert(c.r);
            outside += red && !inRect;
        }
    EXPECT_GE(reds.size(), 2u) << "its faces lit differently";
    EXPECT_EQ(outside, 0) << "nothing of it outside its rect, nor in the scene";
}
