/*
 * Checks that the front end frames the focused button only after a key has been used. The fixture
 * builds a menu with two buttons and feeds keys through a scripted input; draw() then paints the
 * canvases with a recording painter, and frameBars() looks for a frame in the recorded quads
 * instead of comparing pixels. Drawing doesn't step the world, so input must be followed by steps
 * before it can show in the quads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/CanvasRenderer.h"
#include "frontend/OffscreenView.h"
#include "frontend/TextCache.h"
#include "frontend/UiPainter.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiSystem.h"

using namespace rp;

namespace {

constexpr glm::ivec2 kScreen{540, 960};

// Two buttons on a menu, drawn by the front end into a list of quads.
struct Drawn : ::testing::Test {
    World world{1};
    // Shared with the world's Input system, so the test can go on pressing keys after handing it
    // over.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    Button *top = nullptr, *bottom = nullptr;

    Drawn() {
        world.system<Input>().setBackend(input);
        auto& menu = world.create("Menu");
        menu.add<Canvas>().navigable = true;
        top = &button(menu, "Top", {0, 200});
        // The offsets are 400 apart and the buttons 150 high, which leaves a gap of 250, so a thin
        // frame around one can't be counted for the other.
        bottom = &button(menu, "Bottom", {0, -200});
        world.step(1.0f / 60);
    }
    Button& button(SceneObject& parent, const char* name, glm::vec2 at) {
        auto& o = world.create(name, &parent);
        auto& r = o.add<RectPlacement>();
        r.offset = at;
        r.size = {400, 150};
        o.add<Image>().color = {0.2f, 0.4f, 0.8f, 1};
        return o.add<Button>();
    }
    std::vector<UiPainter::Quad> draw() {
        // Declared first so that the context exists before the painter and text cache are made and
        // outlives them, as locals are destroyed in reverse order.
        OffscreenView view(world, kScreen);  // for its GL context
        UiPainter painter;
        TextCache text(world.log());
        std::vector<UiPainter::Quad> quads;
        painter.record = &quads;
        painter.begin(kScreen);
        drawCanvases(world, painter, text, kScreen);
        painter.end();
        return quads;
    }
    // The four bars of a frame drawn just outside the button's rect.
    static int frameBars(const std::vector<UiPainter::Quad>& quads, const Button& b) {
        // The rect is x, y, width and height, so the far corner is a sum.
        const glm::vec4 r = b.object().get<RectPlacement>()->screenRect(glm::vec2(kScreen));
        const glm::vec2 lo{r.x, r.y}, hi{r.x + r.z, r.y + r.w};
        int bars = 0;
        for (const auto& q : quads) {
            const bool around = q.min.x <= lo.x && q.min.y <= lo.y && q.max.x >= hi.x && q.max.y >= hi.y;
            const bool touches =
                q.max.x >= lo.x - 1 && q.min.x <= hi.x + 1 && q.max.y >= lo.y - 1 && q.min.y <= hi.y + 1;
            // Wholly past one edge. This drops the button's own opaque image, which overlaps the
            // rect. For a rect from y = 100 to 250, a bar from 250 to 254 counts, while one
            // starting at 260 fails the one-pixel reach of touches.
            const bool outside = q.max.y <= lo.y || q.min.y >= hi.y || q.max.x <= lo.x || q.min.x >= hi.x;
            if (touches && outside && !around && q.colour.a == 1.0f) ++bars;
        }
        return bars;
    }
};

}  // namespace

TEST_F(Drawn, TheFocusedButtonIsFramedOnceAKeyShowsTheFocus) {
    // The focus is already on the top button after the fixture's single step, so the missing frame
    // below is about showing the focus, not having it.
    ASSERT_EQ(world.system<UiSystem>().focused(), top);
    auto quads = draw();
    EXPECT_EQ(frameBars(quads, *top), 0) << "no frame before a key was pressed";

    for (int press = 0; press < 2; ++press) {  // the first shows the focus, the second moves it
        input->press(Key::Down);
        world.run(2, 1.0f / 60);
    }
    ASSERT_EQ(world.system<UiSystem>().focused(), bottom);
    quads = draw();
    // Exactly four, one bar a side: a frame drawn twice would give eight.
    EXPECT_EQ(frameBars(quads, *bottom), 4);
    EXPECT_EQ(frameBars(quads, *top), 0);
}
