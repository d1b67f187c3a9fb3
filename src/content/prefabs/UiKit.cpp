/*
 * Builds interface objects to one pattern: create the object, give it a RectPlacement, add what is
 * drawn, and return a reference the caller can adjust further. Placement comes from fill, which
 * stretches over the parent, or from place, which copies a Place; canvas and backdrop use the
 * first, image, label and button the second.
 */
#include "content/prefabs/UiKit.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

namespace content::ui {

rp::SceneObject& canvas(rp::World& w, const std::string& name, int sortingOrder) {
    auto& o = w.create(name);
    o.add<rp::Canvas>().sortingOrder = sortingOrder;
    fill(o);
    return o;
}

// Anchors on opposite corners span the whole parent, so the size stays zero. The RectPlacement is
// added here, so an object takes either fill or place, not both.
rp::RectPlacement& fill(rp::SceneObject& o) {
    auto& r = o.add<rp::RectPlacement>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
    return r;
}

rp::RectPlacement& place(rp::SceneObject& o, const Place& p) {
    auto& r = o.add<rp::RectPlacement>();
    // Both anchors meet in one point, so the extent comes from size alone.
    r.anchorMin = r.anchorMax = p.anchor;
    r.pivot = p.pivot;
    r.offset = p.offset;
    r.size = p.size;
    return r;
}

rp::Image& image(rp::World& w, rp::SceneObject& parent, const std::string& name, const Place& p,
                 glm::vec4 color) {
    auto& o = w.create(name, &parent);
    place(o, p);
    auto& i = o.add<rp::Image>();
    i.color = color;
    return i;
}

rp::Image& backdrop(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec4 color) {
    auto& o = w.create(name, &parent);
    fill(o);
    auto& i = o.add<rp::Image>();
    i.color = color;
    return i;
}

rp::TextLabel& label(rp::World& w, rp::SceneObject& parent, const std::string& name, const std::string& text,
                     const Place& p, float fontSize, glm::vec4 color, rp::TextLabel::Align align) {
    auto& o = w.create(name, &parent);
    place(o, p);
    auto& l = o.add<rp::TextLabel>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
    return l;
}

rp::Button& button(rp::World& w, rp::SceneObject& parent, const std::string& name, const std::string& caption,
                   const Place& p, glm::vec4 color, float fontSize) {
    auto& o = w.create(name, &parent);
    place(o, p);
    o.add<rp::Image>().color = color;
    auto& b = o.add<rp::Button>();
    // Exact float comparison works because a caller who leaves the size out gets this very
    // constant; for another size the caption goes into a TextLabel and b.label is not set.
    if (fontSize == kCaptionSize) {
        b.label = caption;
    } else {
        auto& text = o.add<rp::TextLabel>();
        text.text = caption;
        text.fontSize = fontSize;
    }
    return b;
}

void bind(rp::Button& b, rp::Behaviour& target, const std::string& method) {
    // Appends, so binding twice leaves two entries on the button.
    b.onClick.push_back({&target, method});
}

}  // namespace content::ui
