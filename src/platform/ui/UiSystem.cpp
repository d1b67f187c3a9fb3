#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

namespace rp {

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
    Button* b = hit(pixel, windowSize);
    if (!b) return false;
    b->Click();
    return true;
}

}  // namespace rp
