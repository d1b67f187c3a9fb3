/*
 * Drives a five-button menu with scripted key presses and taps, and checks where the focus lands,
 * what gets clicked and which keys are left for the game. MenuWorld builds the scene and makes a
 * ScriptedInput the backend of the Input system; what a test scripts there is taken up when
 * frames() steps the world. A button's click runs a Clicks behaviour, which adds the button's name
 * to the shared clicks list. Tests that loop over a table build a new MenuWorld per case, so no
 * focus or held key carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiSystem.h"

using namespace rp;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Clicks : Behaviour {
    // Must be set before the first click, as Click() writes through it without a null test.
    std::vector<std::string>* log = nullptr;
    std::string id;
    Clicks() { expose("Click", &Clicks::Click); }
    void Click() { log->push_back(id); }
};

// A menu of five buttons, in the 1080x1920 reference around the middle:
//      A   B
//      C   D
//    ---E---
struct MenuWorld {
    World world{1};
    // Held here as well as by the Input system, so a test can script keys while the world reads
    // them.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    std::vector<std::string> clicks;
    SceneObject* menu = nullptr;
    Button *a, *b, *c, *d, *e;

    MenuWorld() {
        world.system<Input>().setBackend(input);
        menu = &canvas("Menu", 0, true);
        a = &button(*menu, "A", {-300, 300}, {300, 150});
        b = &button(*menu, "B", {300, 300}, {300, 150});
        c = &button(*menu, "C", {-300, 0}, {300, 150});
        d = &button(*menu, "D", {300, 0}, {300, 150});
        e = &button(*menu, "E", {0, -300}, {800, 150});
        frames(1);
    }
    SceneObject& canvas(const std::string& name, int order, bool navigable) {
        auto& o = world.create(name);
        auto& cv = o.add<Canvas>();
        cv.sortingOrder = order;
        cv.navigable = navigable;
        return o;
    }
    // The Clicks target sits on the button's own object, and the binding names its method by the
    // string passed to expose().
    Button& button(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        auto& o = world.create(name, &parent);
        auto& r = o.add<RectPlacement>();
        r.offset = at;
        r.size = size;
        auto& target = o.add<Clicks>();
        target.log = &clicks;
        target.id = name;
        auto& btn = o.add<Button>();
        btn.onClick.push_back({&target, "Click"});
        return btn;
    }
    // A full-screen dialog with one button in the middle, switched off.
    SceneObject& dialog(const std::string& name, int order, Button*& inside) {
        // Anchors 0 and 1 with size 0 stretch the half-opaque picture over the whole canvas, which
        // shields the menu below; the OK button is a child of that picture and stays in reach.
        auto& o = canvas(name, order, true);
        auto& cover = o.add<RectPlacement>();
        cover.anchorMin = glm::vec2(0);
        cover.anchorMax = glm::vec2(1);
        cover.size = glm::vec2(0);
        o.add<Image>().color = {0, 0, 0, 0.5f};
        inside = &button(o, name + " OK", {0, 0}, {300, 150});
        o.setActive(false);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // Two frames pass per call, so successive presses never share a frame. Keys that must go down
    // together are given to input directly, before a single frames() call.
    void press(Key k) {
        input->press(k);
        frames(2);
    }
    UiSystem& ui() { return world.system<UiSystem>(); }
    // Shows the focus (a first key press; it starts on A) and walks it to `on`.
    void focusOn(Button& on) {
        press(Key::Escape);
        ASSERT_TRUE(ui().focusShown());
        // Paths and buttons share an index, and each path starts from A: D is reached by Right to
        // B, then Down. With the focus elsewhere the walk ends on the wrong button and the last
        // ASSERT fails, which leaves this helper but not the calling test.
        const std::vector<Key> paths[] = {
            {}, {Key::Right}, {Key::Down}, {Key::Right, Key::Down}, {Key::Down, Key::Down}};
        const Button* buttons[] = {a, b, c, d, e};
        for (int i = 0; i < 5; ++i)
            if (buttons[i] == &on)
                for (Key k : paths[i]) press(k);
        ASSERT_EQ(ui().focused(), &on);
    }
};

struct Menu : ::testing::Test, MenuWorld {};

}  // namespace

TEST_F(Menu, AnArrowMovesTheFocusToTheNearestButtonThatWay) {
    struct Case {
        const char* from;
        Key key;
        const char* to;
        std::function<void(MenuWorld&)> change;
    };
    auto hideD = [](MenuWorld& m) { m.d->object().setActive(false); };
    auto lockD = [](MenuWorld& m) { m.d->interactable = false; };
    auto fadeD = [](MenuWorld& m) { m.d->object().add<CanvasGroup>().alpha = 0.0f; };
    auto coverD = [](MenuWorld& m) {
        auto& over = m.world.create("Cover", m.menu);
        auto& r = over.add<RectPlacement>();
        // D is 300x150 at the same spot, so the picture overlaps it by 10 on each side; made after
        // D, it lies on top.
        r.offset = {300, 0};
        r.size = {320, 170};
        over.add<Image>();
    };
    // In the last case D is gone: seen from C at (-300, 0), E's centre is 300 right and 300 down,
    // B's 600 right and 300 up, so E is nearer.
    const std::vector<Case> cases = {
        {"A", Key::Right, "B", {}},
        {"A", Key::Down, "C", {}},
        {"C", Key::Down, "E", {}},
        {"E", Key::Up, "C", {}},  // C and D are as near: the first one in the menu's order
        {"B", Key::Down, "D", {}},
        {"D", Key::Left, "C", {}},
        {"A", Key::Up, "A", {}},  // nothing above: it stays
        {"A", Key::Left, "A", {}},
        {"C", Key::Right, "D", {}},
        {"B", Key::Down, "E", hideD},   // a hidden button is passed over
        {"B", Key::Down, "E", lockD},   // so is one that cannot be used
        {"B", Key::Down, "E", fadeD},   // or one faded out
        {"B", Key::Down, "E", coverD},  // or one covered by a picture
        {"C", Key::Right, "E", hideD},  // none in line: the nearest that lies ahead
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::string(tc.from) + " " + std::to_string(int(tc.key)) + " -> " + tc.to);
        MenuWorld m;
        // An empty std::function throws when called, so rows without a change are skipped here.
        // The frame that follows lets the world take in the change before the walk.
        if (tc.change) tc.change(m);
        m.frames(1);
        Button* from = m.world.find(tc.from)->get<Button>();
        m.focusOn(*from);
        m.press(tc.key);
        ASSERT_NE(m.ui().focused(), nullptr);
        EXPECT_EQ(m.ui().focused()->name(), tc.to);
    }
}

TEST_F(Menu, TheFirstKeyOnlyShowsTheFocusAndATouchHidesIt) {
    EXPECT_EQ(ui().focused(), a) << "the first button in the menu's order";
    // A already has the focus, so the menu goes away for a frame and is entered afresh with
    // firstSelected set.
    menu->setActive(false);
    menu->get<Canvas>()->firstSelected = c;
    frames(1);
    menu->setActive(true);
    frames(1);
    EXPECT_EQ(ui().focused(), c) << "the canvas's own first button";
    EXPECT_FALSE(ui().focusShown());
    press(Key::Down);
    EXPECT_EQ(ui().focused(), c) << "shown, not moved";
    EXPECT_TRUE(ui().focusShown());
    press(Key::Down);
    EXPECT_EQ(ui().focused(), e);
    // This corner is clear of the buttons: nothing is clicked, and the focus stays on E while
    // hidden, as the second Return below shows.
    input->tap({10, 10});
    frames(3);
    EXPECT_FALSE(ui().focusShown());
    press(Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{}) << "a hidden focus is shown before it is pressed";
    press(Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"E"});
}

TEST_F(Menu, ADialogTakesTheFocusAndGivesItBackWhenItCloses) {
    Button* ok = nullptr;
    SceneObject& prompt = dialog("Prompt", 10, ok);
    auto& hud = canvas("Hud", 20, false);  // not walked: it never takes the focus
    button(hud, "Hud Button", {0, 800}, {200, 100});
    frames(1);
    focusOn(*d);
    prompt.setActive(true);
    frames(1);
    EXPECT_EQ(ui().focused(), ok);
    // A and B lie above the OK button, as does the Hud's, so only the limit to the top navigable
    // canvas keeps the focus here.
    press(Key::Up);
    EXPECT_EQ(ui().focused(), ok) << "the covered menu is out of reach";
    press(Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Prompt OK"});
    prompt.setActive(false);
    frames(1);
    EXPECT_EQ(ui().focused(), d);
}

TEST_F(Menu, AButtonThatGivesWayToAnotherInItsPlaceHandsItTheFocus) {
    auto& off = button(*menu, "D Off", {300, 0}, {300, 150});
    off.object().setActive(false);
    frames(1);
    focusOn(*d);
    // Both switches happen between two frames, so one step finds D gone and its twin in the same
    // rect. A fresh start would give A, the first in order.
    d->object().setActive(false);  // a switch showing its other state
    off.object().setActive(true);
    frames(1);
    EXPECT_EQ(ui().focused(), &off);
}

TEST_F(Menu, WhileAMenuIsShownTheKeysOfPlayAreItsOwn) {
    struct Case {
        bool navigable;
        Key key;
        bool gameSeesIt;
    };
    const std::vector<Case> cases = {
        {true, Key::Down, false},  {true, Key::Space, false}, {true, Key::Return, false},
        {true, Key::Escape, true}, {true, Key::Back, true},   {false, Key::Down, true},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::to_string(int(tc.key)) + (tc.navigable ? " over a menu" : " in play"));
        MenuWorld m;
        m.menu->get<Canvas>()->navigable = tc.navigable;
        m.input->press(tc.key);
        // One frame only: keyDown() reports a key going down, and would be false again after a
        // second.
        m.frames(1);
        EXPECT_EQ(m.world.system<Input>().keyDown(tc.key), tc.gameSeesIt);
    }
}

TEST_F(Menu, AKeyHeldWhileTheMenuClosesIsNoPressAfterIt) {
    // Held long enough to be down in both frames below: the one with the menu shown and the one
    // after it closes.
    input->hold(Key::Up, 4);
    frames(1);
    EXPECT_FALSE(world.system<Input>().keyDown(Key::Up));
    menu->setActive(false);
    frames(1);
    EXPECT_TRUE(world.system<Input>().key(Key::Up)) << "held, and the game may read it";
    EXPECT_FALSE(world.system<Input>().keyDown(Key::Up)) << "but it was pressed before";
}

TEST_F(Menu, APadsFaceButtonsActOnlyAsButtonsInAMenu) {
    focusOn(*a);
    // A gamepad's A is Return and Up at once, its B Back and Down.
    input->press(Key::Return);
    input->press(Key::Up);
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    // Down alone would move the focus from A to C; arriving together with Back it must not.
    input->press(Key::Back);
    input->press(Key::Down);
    frames(2);
    EXPECT_EQ(ui().focused(), a);
}
