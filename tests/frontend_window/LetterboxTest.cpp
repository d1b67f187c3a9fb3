#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/FrameRenderer.h"
#include "frontend/Letterbox.h"
#include "frontend/OffscreenView.h"
#include "frontend/SdlInput.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

using namespace rp;

namespace {

SDL_Event click(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    return e;
}

// A full click at window pixel (x, y), counted from the top as SDL gives it.
void clickAt(SdlInput& input, int x, int y) {
    input.handle(click(SDL_MOUSEBUTTONDOWN, x, y));
    input.handle(click(SDL_MOUSEBUTTONUP, x, y));
}

// An offscreen view of the world at that size, or none (and why) where no GL context can be had.
std::unique_ptr<OffscreenView> openView(World& world, glm::ivec2 size, std::string& why) {
    try {
        return std::make_unique<OffscreenView>(world, size);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

}  // namespace

TEST(Letterbox, TheGameKeepsItsPortraitAspectCentredInAnyScreen) {
    struct Case {
        glm::ivec2 screen;
        glm::ivec4 game;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},      // the game's own aspect: no bars
        {{1080, 1920}, {0, 0, 1080, 1920}},  //
        {{541, 961}, {0, 0, 541, 961}},      // a pixel off: rounding, not a bar
        {{960, 540}, {328, 0, 304, 540}},    // landscape: bars left and right
        {{1280, 720}, {437, 0, 405, 720}},   //
        {{600, 960}, {30, 0, 540, 960}},     // a wider portrait window
        {{540, 1200}, {0, 120, 540, 960}},   // a taller one: bars above and below
        {{1, 1}, {0, 0, 1, 1}},              // never a rect of no pixels
        {{0, 720}, {0, 0, 0, 0}},            // minimised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.screen.x) + "x" + ::testing::PrintToString(c.screen.y));
        EXPECT_EQ(letterbox(c.screen), c.game);
    }
}

TEST(Letterbox, ClicksReachTheGameInItsRectAndNotOnTheBars) {
    struct Case {
        glm::ivec2 window;
        glm::ivec2 click;  // SDL's window pixels, y down
        bool touches;
        glm::vec2 at;  // in the game's rect, y up
    };
    const Case cases[] = {
        {{540, 960}, {100, 900}, true, {100, 60}},   {{960, 540}, {480, 270}, true, {152, 270}},
        {{960, 540}, {100, 270}, false, {}},                                                 // the left bar
        {{960, 540}, {900, 10}, false, {}},                                                  // the right bar
        {{540, 1200}, {270, 600}, true, {270, 480}}, {{540, 1200}, {270, 1190}, false, {}},  // the bottom bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.window.x) + "x" + ::testing::PrintToString(c.window.y));
        SdlInput input{[&] { return glm::vec2(c.window); }};
        std::vector<glm::vec2> taps;
        input.onTap = [&](glm::vec2 p) { taps.push_back(p); };
        input.handle(click(SDL_MOUSEBUTTONDOWN, c.click.x, c.click.y));
        InputFrame down;
        input.poll(down);
        const glm::ivec4 game = letterbox(c.window);
        EXPECT_EQ(down.screenSize, glm::vec2(game.z, game.w)) << "the game's screen is its rect";
        input.handle(click(SDL_MOUSEBUTTONUP, c.click.x, c.click.y));
        InputFrame up;
        input.poll(up);
        if (!c.touches) {
            EXPECT_TRUE(down.touches.empty());
            EXPECT_TRUE(up.touches.empty());
            EXPECT_TRUE(taps.empty());
            continue;
        }
        ASSERT_EQ(down.touches.size(), 1u);
        EXPECT_EQ(down.touches[0].position, c.at);
        ASSERT_EQ(taps.size(), 1u);
        EXPECT_EQ(taps[0], c.at);
    }
}

// A green button at the bottom right of the layout, drawn offscreen at several sizes;
// a click on the middle of the green pixels, through the window's input, presses it.
TEST(Letterbox, ATapHitsTheButtonWhereItIsDrawn) {
    for (glm::ivec2 size :
         {glm::ivec2(540, 960), glm::ivec2(960, 540), glm::ivec2(700, 960), glm::ivec2(400, 900)}) {
        SCOPED_TRACE(::testing::PrintToString(size.x) + "x" + ::testing::PrintToString(size.y));
        World world(1);
        std::string why;
        const std::unique_ptr<OffscreenView> view = openView(world, size, why);
        if (!view) GTEST_SKIP() << "no OpenGL 3.3 context (" << why << "); run under xvfb-run";
        auto& canvas = world.create("hud");
        canvas.add<Canvas>();
        auto& object = world.create("button", &canvas);
        auto& rect = object.add<RectPlacement>();
        rect.anchorMin = rect.anchorMax = {1.0f, 0.0f};
        rect.pivot = {1.0f, 0.0f};
        rect.offset = {-40.0f, 60.0f};
        rect.size = {240.0f, 160.0f};
        object.add<Image>().color = {0, 1, 0, 1};
        auto& button = object.add<Button>();
        world.step(1.0f / 60.0f);
        view->render();

        const std::vector<uint8_t> rgba = view->pixels();  // rows from the top
        glm::ivec2 lo(size), hi(-1);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
                if (p[1] > 200 && p[0] < 60 && p[2] < 60)
                    lo = glm::min(lo, {x, y}), hi = glm::max(hi, {x, y});
            }
        ASSERT_GE(hi.x, lo.x) << "the button is drawn";
        const glm::ivec4 game = letterbox(size);
        EXPECT_LE(hi.x, game.x + game.z) << "inside the game's rect, not at the window's edge";

        SdlInput input{[&] { return glm::vec2(size); }};
        input.onTap = [&](glm::vec2 at) { view->renderer().tap(at, {game.z, game.w}); };
        clickAt(input, (lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
        InputFrame frame;
        input.poll(frame);
        input.poll(frame);
        EXPECT_EQ(button.clickCount(), 1);
        clickAt(input, lo.x - 12, (lo.y + hi.y) / 2);
        input.poll(frame);
        input.poll(frame);
        EXPECT_EQ(button.clickCount(), 1) << "a click beside it misses";
    }
}

// However the window's rect is cleared, the frame shows the sky where nothing was drawn,
// the scene in front of it, and black bars beside the game's rect, frame after frame.
TEST(Letterbox, TheSkyIsBehindTheSceneAndTheBarsStayBlack) {
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(960, 540), glm::ivec2(540, 1200)}) {
        SCOPED_TRACE(::testing::PrintToString(size.x) + "x" + ::testing::PrintToString(size.y));
        World world(1);
        std::string why;
        const std::unique_ptr<OffscreenView> view = openView(world, size, why);
        if (!view) GTEST_SKIP() << "no OpenGL 3.3 context (" << why << "); run under xvfb-run";
        // Where the view of a world without a camera looks: the middle of the screen.
        auto& box = world.create("box");
        box.transform.setLocalPosition({0, 1, 8});
        auto& mesh = box.add<MeshRenderer>();
        mesh.setSize(glm::vec3(3));
        mesh.color = {1, 0, 0, 1};
        world.step(1.0f / 60.0f);
        const glm::ivec4 game = letterbox(size);
        const glm::vec3 sky = ViewSetup{}.sky * 255.0f;
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            view->render();
            const std::vector<uint8_t> rgba = view->pixels();  // rows from the top
            auto at = [&](int x, int yFromBottom) {
                const uint8_t* p = &rgba[(static_cast<size_t>(size.y - 1 - yFromBottom) * size.x + x) * 4];
                return glm::vec3(p[0], p[1], p[2]);
            };
            const glm::vec3 middle = at(game.x + game.z / 2, game.y + game.w / 2);
            EXPECT_GT(middle.r, 120.0f) << "the box";
            EXPECT_LT(middle.b, 60.0f) << "the box, not the sky over it";
            const glm::vec3 top = at(game.x + game.z / 2, game.y + game.w - 4);
            EXPECT_LE(glm::length(top - sky), 3.0f) << "the sky above it";
            if (game.x > 0) {
                EXPECT_EQ(at(game.x / 2, size.y / 2), glm::vec3(0)) << "a bar beside";
            }
            if (game.y > 0) {
                EXPECT_EQ(at(size.x / 2, game.y / 2), glm::vec3(0)) << "a bar below";
            }
        }
    }
}
