/*
 * Turns nested anchor-based placements into window pixels for drawing and hit tests. The rects are
 * worked out in reference units from the outermost placement inwards, each serving as parent to
 * the next, and scaled to pixels once at the end.
 */
#include "platform/ui/RectPlacement.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace rp {

glm::vec4 RectPlacement::rectIn(const glm::vec4& parent) const {
    glm::vec2 pMin{parent.x, parent.y}, pSize{parent.z, parent.w};
    glm::vec2 aMin = pMin + anchorMin * pSize;
    glm::vec2 aMax = pMin + anchorMax * pSize;
    glm::vec2 ownSize = (aMax - aMin) + size;
    glm::vec2 pivotAt = aMin + pivot * (aMax - aMin) + offset;
    // With the default fields in a 1080x1920 parent at the origin, the pivot lands on (540, 960)
    // and the corner on (490, 910).
    glm::vec2 min = pivotAt - pivot * ownSize;
    return {min.x, min.y, ownSize.x, ownSize.y};
}

float RectPlacement::scaleFor(glm::vec2 windowSize) {
    return std::min(windowSize.x / referenceResolution.x, windowSize.y / referenceResolution.y);
}

glm::vec4 RectPlacement::screenRect(glm::vec2 windowSize) const {
    float s = scaleFor(windowSize);
    if (s <= 0) return glm::vec4(0.0f);
    // The chain of placements up to the canvas (or the root), outermost first.
    std::vector<const RectPlacement*> chain{this};
    for (SceneObject* o = object().parent(); o; o = o->parent()) {
        if (auto* p = o->get<RectPlacement>()) chain.push_back(p);
        if (o->get<Canvas>()) break;
    }
    // Dividing by the scale makes the canvas fill the window: 1080x2400 gives scale 1 and a canvas
    // 2400 units high.
    glm::vec4 rect{0.0f, 0.0f, windowSize.x / s, windowSize.y / s};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->rectIn(rect);
    return rect * s;
}

bool RectPlacement::contains(glm::vec2 pixel, glm::vec2 windowSize) const {
    glm::vec4 r = screenRect(windowSize);
    return pixel.x >= r.x && pixel.x <= r.x + r.z && pixel.y >= r.y && pixel.y <= r.y + r.w;
}

}  // namespace rp
