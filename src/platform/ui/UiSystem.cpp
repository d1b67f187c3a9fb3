#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

namespace rp {

// The focus reads the frame's keys, so the input must latch first: made here, Input
// comes before this system in the frame's order.
UiSystem::UiSystem(World& world) : world_(world) {
    world.system<Input>();
}

Canvas* UiSystem::canvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c;
    return nullptr;
}

std::vector<Canvas*> UiSystem::canvasesInOrder() const {
    std::vector<Canvas*> all = world_.findAll<Canvas>();
    std::erase_if(all, [](Canvas* c) { return !c->enabled(); });
    // findAll lists in creation order, which the stable sort keeps among equal orders.
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

namespace {

bool catchesTaps(const SceneObject& o) {
    if (!CanvasGroup::blocksRaycastsAt(o)) return false;
    if (auto* b = o.get<Button>(); b && b->enabled()) return true;
    auto* img = o.get<Image>();
    return img && img->enabled() && img->raycastTarget && img->color.a * CanvasGroup::alphaOf(o) > 0.0f;
}

// Depth first through one canvas's own objects (a nested canvas is hit on its own);
// the last object found is the top-most, since later siblings are drawn over earlier ones.
void topIn(const SceneObject& o, const Canvas& canvas, glm::vec2 pixel, glm::vec2 window,
           const SceneObject*& top) {
    if (!o.activeInHierarchy()) return;
    if (auto* c = o.get<Canvas>(); c && c != &canvas) return;
    if (auto* r = o.get<RectPlacement>(); r && r->enabled() && catchesTaps(o) && r->contains(pixel, window))
        top = &o;
    for (auto* child : o.children()) topIn(*child, canvas, pixel, window, top);
}

}  // namespace

Button* UiSystem::hit(glm::vec2 pixel, glm::vec2 windowSize) const {
    auto canvases = canvasesInOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const SceneObject* top = nullptr;
        topIn((*it)->object(), **it, pixel, windowSize, top);
        if (!top) continue;
        // A tap on a button's picture or label belongs to the button.
        for (const SceneObject* o = top; o; o = o->parent()) {
            if (auto* b = o->get<Button>(); b && b->enabled()) return b->usable() ? b : nullptr;
            if (o == &(*it)->object()) break;
        }
        return nullptr;  // something else covers the pixel
    }
    return nullptr;
}

bool UiSystem::tap(glm::vec2 pixel, glm::vec2 windowSize) {
    if (onTap) onTap(pixel, windowSize);
    Button* b = hit(pixel, windowSize);
    if (!b) return false;
    b->Click();
    return true;
}

// ---- the focus ------------------------------------------------------------------

namespace {

glm::vec4 rectOf(const Button& b, glm::vec2 window) {
    auto* r = b.object().get<RectPlacement>();
    return r ? r->screenRect(window) : glm::vec4(0.0f);
}

glm::vec2 centreOf(const glm::vec4& r) {
    return {r.x + r.z / 2, r.y + r.w / 2};
}

void buttonsIn(const SceneObject& o, const Canvas& canvas, std::vector<Button*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* c = o.get<Canvas>(); c && c != &canvas) return;
    if (auto* b = o.get<Button>()) out.push_back(b);
    for (auto* child : o.children()) buttonsIn(*child, canvas, out);
}

constexpr size_t kCoveredKept = 16;

}  // namespace

glm::vec2 UiSystem::windowSize() const {
    return world_.findSystem<Input>()->screenSize();
}

bool UiSystem::focusable(const Button& b) const {
    if (!b.enabled() || !b.usable() || !b.object().get<RectPlacement>()) return false;
    const Canvas* c = canvasOf(b.object());
    if (!c || !c->navigable || !c->enabled()) return false;
    if (CanvasGroup::alphaOf(b.object()) <= 0.0f) return false;
    const glm::vec2 window = windowSize();
    return hit(centreOf(rectOf(b, window)), window) == &b;
}

bool UiSystem::navigating() const {
    for (const Ref<Canvas>& ref : canvases_) {
        const Canvas* c = ref.get();
        if (c && c->navigable && c->enabled() && !c->object().pendingDestroy() &&
            c->object().activeInHierarchy())
            return true;
    }
    return false;
}

void UiSystem::enrol(Canvas& canvas) {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return c.empty(); });
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.emplace_back(canvas);
}

std::vector<Button*> UiSystem::candidates() const {
    // In play no navigable canvas is shown: the focus settles every frame, so it asks the
    // few enrolled canvases before it sorts them all.
    if (!navigating()) return {};
    auto canvases = canvasesInOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->navigable) continue;
        std::vector<Button*> all, usable;
        buttonsIn((*it)->object(), **it, all);
        for (Button* b : all)
            if (focusable(*b)) usable.push_back(b);
        if (!usable.empty()) return usable;
    }
    return {};
}

void UiSystem::settleFocus() {
    Button* current = focused_.get();
    auto top = candidates();
    if (current && std::find(top.begin(), top.end(), current) != top.end()) return;
    // Still there but out of reach, or outranked: a dialog lies over it, and it gets the
    // focus back when the dialog goes.
    if (current && current->usable() &&
        std::find(covered_.begin(), covered_.end(), current) == covered_.end())
        covered_.push_back(current);
    // A covered button that has since gone (its screen closed under the dialog) is
    // forgotten, and the list stays short.
    std::erase_if(covered_, [](const Ref<Button>& b) { return b.empty() || !b->usable(); });
    if (covered_.size() > kCoveredKept) covered_.erase(covered_.begin());
    if (top.empty()) {
        focused_ = nullptr;
        return;
    }
    const Canvas* canvas = canvasOf(top.front()->object());
    for (auto it = covered_.rbegin(); it != covered_.rend(); ++it) {
        if (std::find(top.begin(), top.end(), it->get()) == top.end()) continue;
        focused_ = *it;
        covered_.erase(std::next(it).base());
        return;
    }
    if (current && canvasOf(current->object()) == canvas && !current->object().activeInHierarchy()) {
        // It went away where it stood (a switch showing its other state): the nearest
        // button takes over.
        const glm::vec2 was = centreOf(rectOf(*current, windowSize()));
        focused_ = *std::min_element(top.begin(), top.end(), [&](Button* a, Button* b) {
            return glm::distance(centreOf(rectOf(*a, windowSize())), was) <
                   glm::distance(centreOf(rectOf(*b, windowSize())), was);
        });
        return;
    }
    Button* first = canvas->firstSelected.get();
    focused_ = first && std::find(top.begin(), top.end(), first) != top.end() ? first : top.front();
}

// The nearest button the arrow points at. A button in line with the focus (overlapping
// it across the arrow) beats any that is not; among equals, the distance from edge to
// edge along the arrow counts thirteen times the centres' offset across it. A button
// off to the side counts only if it lies wholly beyond the focus or more ahead than aside.
void UiSystem::moveFocus(glm::vec2 direction) {
    Button* current = focused_.get();
    if (!current) return;
    const glm::vec2 window = windowSize();
    const glm::vec4 from = rectOf(*current, window);
    const glm::vec2 across{direction.y, -direction.x};
    auto span = [](const glm::vec4& r, glm::vec2 axis) {
        const float a = glm::dot(glm::vec2(r.x, r.y), axis),
                    b = glm::dot(glm::vec2(r.x + r.z, r.y + r.w), axis);
        return glm::vec2(std::min(a, b), std::max(a, b));
    };
    const glm::vec2 fromAlong = span(from, direction), fromAcross = span(from, glm::abs(across));
    Button* best = nullptr;
    bool bestInLine = false;
    float bestScore = 0.0f;
    for (Button* b : candidates()) {
        if (b == current) continue;
        const glm::vec4 to = rectOf(*b, window);
        const glm::vec2 offset = centreOf(to) - centreOf(from);
        const float ahead = glm::dot(offset, direction), aside = std::abs(glm::dot(offset, across));
        if (ahead <= 0.5f) continue;
        const glm::vec2 toAcross = span(to, glm::abs(across));
        const bool inLine = toAcross.x < fromAcross.y && fromAcross.x < toAcross.y;
        const float gap = span(to, direction).x - fromAlong.y;
        if (!inLine && gap <= 0.0f && ahead < aside) continue;
        const float score = 13.0f * std::max(gap, 0.0f) * std::max(gap, 0.0f) + aside * aside;
        if (!best || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = b;
            bestInLine = inLine;
            bestScore = score;
        }
    }
    if (best) focused_ = best;
}

void UiSystem::onInput(World&) {
    Input& input = world_.system<Input>();
    const InputFrame& frame = input.frame();
    const bool wasShown = focusShown_;
    for (const Touch& t : frame.touches)
        if (t.phase == TouchPhase::Began) focusShown_ = false;
    for (bool pressed : frame.pressed)
        if (pressed) focusShown_ = true;
    if (!navigating()) return;
    for (int k = 0; k < kKeyCount; ++k)
        if (Key(k) != Key::Escape && Key(k) != Key::Back) input.take(Key(k));
    // A shown ad lies over every canvas.
    if (auto* ads = world_.findSystem<AdsSdk>(); ads && ads->showing()) return;
    settleFocus();
    if (!wasShown || !focused_) return;
    auto pressed = [&](Key k) { return frame.pressed[Input::index(k)]; };
    if (pressed(Key::Return)) {
        focused_->Click();
        return;
    }
    // A gamepad's face buttons double as directions in play (B is also Down); in a menu
    // they only act as buttons.
    if (pressed(Key::Back) || pressed(Key::Escape)) return;
    const std::pair<Key, glm::vec2> arrows[] = {
        {Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
    for (auto [key, direction] : arrows)
        if (pressed(key)) {
            moveFocus(direction);
            return;
        }
}

}  // namespace rp
