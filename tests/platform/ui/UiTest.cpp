/*
 * Checks the UI parts without an input backend: fill amounts, click bindings, canvas groups,
 * placement arithmetic and hit testing. UiScene supplies a world, canvases, buttons that fill
 * their parent and Target behaviours, which append "id.Method" to a shared calls list when a
 * binding runs. Comparing that whole list proves both which bindings ran and in what order. Clicks
 * are made directly on a button or through UiSystem::tap() at a pixel, and the world is stepped
 * first wherever a change to the scene has to be taken in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiSystem.h"

using namespace rp;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const glm::vec2 kPortrait{1080, 1920};

// An operation target that notes which of its methods ran.
struct Target : Behaviour {
    // Set by UiScene::target(); a Target made in another way needs it before its first call, as
    // neither method tests it for null.
    std::vector<std::string>* calls = nullptr;
    std::string id;
    Target() {
        expose("Open", &Target::Open);
        expose("Close", &Target::Close);
    }
    void Open() { calls->push_back(id + ".Open"); }
    void Close() { calls->push_back(id + ".Close"); }
};

// Kept apart from the test fixture so that a table-driven test can build one scene per case. Its
// targets point into calls, so a scene has to stay where it was built.
struct UiScene {
    World world{1};
    std::vector<std::string> calls;

    // The target gets an object of its own outside the canvases, so a test can destroy it while
    // the button bound to it lives on.
    Target& target(const std::string& id) {
        auto& t = world.create(id).add<Target>();
        t.calls = &calls;
        t.id = id;
        return t;
    }
    SceneObject& canvas(const std::string& name, int order) {
        auto& o = world.create(name);
        o.add<Canvas>().sortingOrder = order;
        return o;
    }
    // A button filling its parent, bound to `t.Open`.
    Button& button(SceneObject& parent, const std::string& name, Target& t) {
        auto& o = world.create(name, &parent);
        // Size is added to the span between the anchors, so with anchors 0 and 1 a size of 0 means
        // exactly the parent's rect. No Image is added: the button takes taps by its rect alone.
        auto& r = o.add<RectPlacement>();
        r.anchorMin = glm::vec2(0);
        r.anchorMax = glm::vec2(1);
        r.size = glm::vec2(0);
        auto& b = o.add<Button>();
        b.onClick.push_back({&t, "Open"});
        return b;
    }
};

struct Ui : ::testing::Test, UiScene {};

}  // namespace

TEST_F(Ui, FillAmountIsClampedToTheUnitRange) {
    struct Case {
        float in, out;
    } cases[] = {{-0.5f, 0}, {0, 0},    {0.3f, 0.3f},
                 {1, 1},     {2.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // One image serves all rows, so each starts from the value before it. NaN follows a row that
    // left 1, which shows that it is turned into 0 and not just ignored; as NaN compares false
    // with both bounds, a plain clamp would let it through.
    auto& image = world.create("bar").add<Image>();
    for (auto c : cases) {
        image.setFillAmount(c.in);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << c.in;
    }
}

TEST_F(Ui, ClickCallsEveryBindingAndAMissingTargetIsLoggedOnce) {
    auto& a = target("a");
    auto& gone = target("gone");
    auto& b = world.create("button").add<Button>();
    // The lost target stands between two live ones, so a.Close in the result proves that the run
    // goes on past the gap.
    b.onClick = {{&a, "Open"}, {&gone, "Open"}, {&a, "Close"}};
    // The reference is dead once the object is destroyed; from here on only the button's binding
    // still mentions it.
    world.destroy(gone.object());
    world.step(kFrame);

    b.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Open", "a.Close"}));
    EXPECT_EQ(world.log().errors(),
              (std::vector<std::string>{"error: Button button.onClick: missing target for Open"}));
}

TEST_F(Ui, AButtonThatCannotBeUsedIgnoresClicks) {
    struct Case {
        const char* what;
        std::function<void(Button&, SceneObject& panel)> spoil;
    } cases[] = {
        {"not interactable", [](Button& b, SceneObject&) { b.interactable = false; }},
        {"disabled", [](Button& b, SceneObject&) { b.setEnabled(false); }},
        {"inactive panel", [](Button&, SceneObject& panel) { panel.setActive(false); }},
        {"group not interactable",
         [](Button&, SceneObject& panel) { panel.add<CanvasGroup>().interactable = false; }},
    };
    auto& a = target("a");
    // The target and the calls list are shared by all rows and never cleared, so a click that gets
    // through also fails the rows after it.
    for (auto& c : cases) {
        auto& panel = world.create(std::string("panel ") + c.what);
        auto& b = world.create("b", &panel).add<Button>();
        b.onClick.push_back({&a, "Open"});
        c.spoil(b, panel);
        world.step(kFrame);
        // Called directly, with no hit test in between, so the button itself has to refuse the
        // click, and a refused click must not be counted.
        b.Click();
        EXPECT_TRUE(calls.empty()) << c.what;
        EXPECT_EQ(b.clickCount(), 0) << c.what;
    }
}

// Inside a behaviour's step a missing target fails that step's remainder through the
// dispatcher, but every live binding has run first.
TEST_F(Ui, EventListInvokeRunsTheLiveBindingsThenFailsTheStep) {
    // Update() stays idle until armed, so the step that follows the destroy passes without an
    // error. The flag after is set only if Invoke() returns normally; it stays false because the
    // failure leaves Update() at that call.
    struct Owner : Behaviour {
        EventList onEnd;
        bool armed = false, after = false;
        void Update() override {
            if (!armed) return;
            onEnd.Invoke();
            after = true;
        }
    };
    auto& a = target("a");
    auto& gone = target("gone");
    auto& owner = world.create("owner").add<Owner>();
    // The missing target is bound first, so a.Open can appear only if the failure is put off until
    // the remaining bindings have run.
    owner.onEnd.add(&gone, "Close");
    owner.onEnd.add(&a, "Open");
    world.destroy(gone.object());
    world.step(kFrame);
    owner.armed = true;
    world.step(kFrame);

    EXPECT_EQ(calls, (std::vector<std::string>{"a.Open"}));
    EXPECT_FALSE(owner.after);
    EXPECT_EQ(world.log().errors(),
              (std::vector<std::string>{"error: Owner.Update: missing target for Close"}));
}

TEST_F(Ui, CanvasGroupFadesOverScaledSecondsAndHoldsAtTimeScaleZero) {
    auto& group = world.create("fader").add<CanvasGroup>();
    // From alpha 1 to 0 in one second: 30 frames of 1/60 s make half a second, hence 0.5. At time
    // scale 0 another 120 frames add nothing, and the fade stays pending. At scale 2, 15 frames
    // count as the missing half second.
    group.FadeTo(0.0f, 1.0f);
    world.run(30, kFrame);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(group.fading());

    world.time().timeScale = 0;
    world.run(120, kFrame);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(group.fading());

    world.time().timeScale = 2;
    world.run(15, kFrame);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.fading());

    // Takes effect inside the call, with no step needed, and leaves no fade running.
    group.FadeTo(0.8f, 0.0f);  // no time: at once
    EXPECT_FLOAT_EQ(group.alpha, 0.8f);
    EXPECT_FALSE(group.fading());
}

TEST_F(Ui, NestedCanvasGroupsMultiplyAlphaAndGateTheButtonsBelow) {
    auto& outer = world.create("outer");
    auto& inner = world.create("inner", &outer);
    auto& leaf = world.create("leaf", &inner);
    outer.add<CanvasGroup>().alpha = 0.5f;
    auto& g = inner.add<CanvasGroup>();
    g.alpha = 0.5f;
    // The leaf has no group of its own: 0.5 from inner times 0.5 from outer gives 0.25. No step is
    // run in this test, so these calls have to read the groups as they are now.
    EXPECT_FLOAT_EQ(CanvasGroup::alphaOf(leaf), 0.25f);
    EXPECT_TRUE(CanvasGroup::blocksRaycastsAt(leaf));
    g.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::blocksRaycastsAt(leaf));
    // A group acts on its own object and those below it, so outer, which lies above inner, still
    // blocks.
    EXPECT_TRUE(CanvasGroup::blocksRaycastsAt(outer));
}

TEST_F(Ui, ScreenRectScalesTheReferenceResolutionKeepingAspect) {
    struct Case {
        const char* what;
        // In reference units the size is the anchor span plus size, and the pivot point of the
        // rect lies at the anchor plus offset. With margins: 1080 - 40 = 1040 wide, centred on
        // 540, so x starts at 20.
        glm::vec2 anchorMin, anchorMax, pivot, offset, size, window;
        // x, y, width and height in window pixels, with y counted up from the bottom. For the
        // top-right corner the top edge is 1920 - 10 = 1910, and 50 less gives y = 1860. In
        // landscape 160x80 shrinks by 0.5625 to 90x45, so x = 1920 - 90 = 1830.
        glm::vec4 rect;
    } cases[] = {
        {"centred, reference window",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         kPortrait,
         {440, 910, 200, 100}},
        {"centred, half window",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {540, 960},
         {220, 455, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         kPortrait,
         {20, 20, 1040, 1880}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         kPortrait,
         {970, 1860, 100, 50}},
        // Landscape: scale 1080/1920; the canvas widens to fill the window, so the corner
        // element stays in the window's corner at the scaled size.
        {"top-right corner, landscape",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {160, 80},
         {1920, 1080},
         {1830, 1035, 90, 45}},
        {"bottom-left, offset", {0, 0}, {0, 0}, {0, 0}, {30, 60}, {100, 100}, kPortrait, {30, 60, 100, 100}},
    };
    for (auto& c : cases) {
        auto& root = canvas(c.what, 0);
        auto& r = world.create("e", &root).add<RectPlacement>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.offset = c.offset;
        r.size = c.size;
        // The window is passed in, so one world can serve every size and no step is needed.
        glm::vec4 got = r.screenRect(c.window);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.rect[i], 1e-3f) << c.what << " component " << i;
    }
}

TEST_F(Ui, ANestedPlacementSitsInsideItsParentsRect) {
    auto& root = canvas("c", 0);
    auto& panelObj = world.create("panel", &root);
    auto& panel = panelObj.add<RectPlacement>();
    panel.anchorMin = panel.anchorMax = glm::vec2(0);
    panel.pivot = glm::vec2(0);
    panel.offset = {100, 200};
    panel.size = {400, 300};
    auto& inner = world.create("inner", &panelObj).add<RectPlacement>();
    // The panel's top-right corner is at (100 + 400, 200 + 300) = (500, 500), so the inner rect
    // starts at (450, 450). The half-size window halves everything: (225, 225) and 25x25. Halving
    // is exact in floating point, which allows the plain comparison.
    inner.anchorMin = inner.anchorMax = inner.pivot = glm::vec2(1);
    inner.size = {50, 50};
    glm::vec4 got = inner.screenRect(kPortrait / 2.0f);
    EXPECT_EQ(got, glm::vec4(225, 225, 25, 25));
}

TEST_F(Ui, HitFindsTheTopMostUsableButtonUnderThePixel) {
    const glm::vec2 centre = kPortrait / 2.0f;
    struct Case {
        const char* what;
        // Builds the scene; returns the id of the target expected to open, "" for none.
        std::function<std::string(UiScene&)> build;
    } cases[] = {
        {"higher sorting order wins over creation order",
         [](UiScene& t) {
             // Created first but with the higher order: by creation order alone, low would win.
             auto& top = t.canvas("top", 5);
             auto& low = t.canvas("low", 0);
             t.button(top, "b", t.target("top"));
             t.button(low, "b", t.target("low"));
             return std::string("top");
         }},
        {"equal orders: the later canvas is on top",
         [](UiScene& t) {
             auto& first = t.canvas("first", 1);
             auto& second = t.canvas("second", 1);
             t.button(first, "b", t.target("first"));
             t.button(second, "b", t.target("second"));
             return std::string("second");
         }},
        {"later sibling lies on top",
         [](UiScene& t) {
             auto& c = t.canvas("c", 0);
             t.button(c, "early", t.target("early"));
             t.button(c, "late", t.target("late"));
             return std::string("late");
         }},
        {"an inactive canvas is passed over",
         [](UiScene& t) {
             auto& top = t.canvas("top", 5);
             auto& low = t.canvas("low", 0);
             t.button(top, "b", t.target("top"));
             t.button(low, "b", t.target("low"));
             top.setActive(false);
             return std::string("low");
         }},
        {"a visible panel on top shields the button below",
         [](UiScene& t) {
             auto& low = t.canvas("low", 0);
             t.button(low, "b", t.target("low"));
             auto& top = t.canvas("top", 1);
             auto& shield = t.world.create("panel", &top);
             auto& r = shield.add<RectPlacement>();
             r.anchorMin = glm::vec2(0);
             r.anchorMax = glm::vec2(1);
             r.size = glm::vec2(0);
             // The panel has a picture but no button, so the tap ends here with nothing to open.
             shield.add<Image>();
             return std::string();
         }},
        {"a transparent panel or one under a see-through group lets taps pass",
         [](UiScene& t) {
             auto& low = t.canvas("low", 0);
             t.button(low, "b", t.target("low"));
             auto& top = t.canvas("top", 1);
             // Two full-screen panels lie over the button, one with alpha 0 and one visible in a
             // group that does not block; the tap has to pass both to reach it.
             for (int i = 0; i < 2; ++i) {
                 auto& panel = t.world.create("panel", &top);
                 auto& r = panel.add<RectPlacement>();
                 r.anchorMin = glm::vec2(0);
                 r.anchorMax = glm::vec2(1);
                 r.size = glm::vec2(0);
                 auto& img = panel.add<Image>();
                 if (i == 0)
                     img.color.a = 0;
                 else
                     panel.add<CanvasGroup>().blocksRaycasts = false;
             }
             return std::string("low");
         }},
        {"a tap on a button's picture belongs to the button",
         [](UiScene& t) {
             auto& c = t.canvas("c", 0);
             auto& b = t.button(c, "b", t.target("b"));
             auto& icon = t.world.create("icon", &b.object());
             // The picture covers the centre and lies above its parent, so the hit has to be
             // passed up from the icon to the button.
             icon.add<RectPlacement>().size = {300, 300};
             icon.add<Image>();
             return std::string("b");
         }},
        {"a non-interactable button on top takes the tap and does nothing",
         [](UiScene& t) {
             auto& low = t.canvas("low", 0);
             auto& top = t.canvas("top", 1);
             t.button(low, "b", t.target("low"));
             // Unlike an inactive canvas, this button still stops the tap: low must not open, and
             // hit() gives null.
             t.button(top, "b", t.target("top")).interactable = false;
             return std::string();
         }},
        {"the pixel outside every rect hits nothing",
         [](UiScene& t) {
             auto& c = t.canvas("c", 0);
             auto& b = t.button(c, "b", t.target("b"));
             auto& r = *b.object().get<RectPlacement>();
             // Shrunk to 10x10 at the bottom-left corner, far from the tested pixel at (540, 960).
             r.anchorMin = r.anchorMax = glm::vec2(0);
             r.size = {10, 10};
             return std::string();
         }},
    };
    for (auto& c : cases) {
        // A scene per row, as canvases left from an earlier row would cover the next one.
        UiScene t;
        std::string expected = c.build(t);
        t.world.step(kFrame);
        // The row then taps the same pixel, and calls may hold one entry at most, so hit() has to
        // look up the button without clicking it.
        Button* hit = t.world.system<UiSystem>().hit(centre, kPortrait);
        EXPECT_EQ(hit != nullptr, !expected.empty()) << c.what;
        EXPECT_EQ(t.world.system<UiSystem>().tap(centre, kPortrait), !expected.empty()) << c.what;
        std::vector<std::string> want;
        if (!expected.empty()) want.push_back(expected + ".Open");
        EXPECT_EQ(t.calls, want) << c.what;
    }
}
