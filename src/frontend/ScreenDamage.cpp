/*
 * Works out which pixels a redraw has to touch. The lists of two frames are compared mesh by mesh,
 * each differing instance is projected to a pixel rect by footprint(), and the rects are united
 * into one. Anything that cannot be projected widens to the whole viewport, so doubt costs extra
 * drawing rather than stale pixels.
 */
#include "frontend/ScreenDamage.h"

#include <cmath>

namespace rp {

ScreenRect& ScreenRect::unite(const ScreenRect& other) {
    // An empty rect must not take part in the min and max: a default one sits at 0,0 and would
    // stretch the union to the bottom-left corner.
    if (other.empty()) return *this;
    if (empty()) return *this = other;
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
    return *this;
}

ScreenRect ScreenRect::clippedTo(glm::ivec2 size) const {
    ScreenRect r{glm::max(min, glm::ivec2(0)), glm::min(max, size)};
    return r.empty() ? ScreenRect{} : r;
}

ScreenRect ScreenRect::around(glm::vec2 min, glm::vec2 max) {
    return {glm::ivec2(glm::floor(min)) - 1, glm::ivec2(glm::ceil(max)) + 1};
}

ScreenRect footprint(const glm::mat4& clip, glm::ivec2 viewport) {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 at = clip * glm::vec4((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f,
                                              ((corner >> 2) & 1) - 0.5f, 1.0f);
        // Behind the eye a corner's projection flips over (and a matrix gone wrong gives no
        // answer): only the whole view is safe.
        if (!(at.w > 1e-6f)) return ScreenRect::whole(viewport);
        const glm::vec2 pixel = (glm::vec2(at) / at.w * 0.5f + 0.5f) * glm::vec2(viewport);
        if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return ScreenRect::whole(viewport);
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    // Far outside the view a corner may lie past what a pixel count holds.
    const glm::vec2 margin(2.0f);
    // The margin of 2 outlasts the one pixel that around() adds. In a viewport 100 wide, a cube at
    // x 500 to 600 clamps to 102, grows to 101..103 and clips to an empty rect.
    lo = glm::clamp(lo, -margin, glm::vec2(viewport) + margin);
    hi = glm::clamp(hi, -margin, glm::vec2(viewport) + margin);
    return ScreenRect::around(lo, hi).clippedTo(viewport);
}

ScreenRect changedBetween(const DrawList& before, const DrawList& now, const glm::mat4& viewProjection,
                          glm::ivec2 viewport) {
    ScreenRect changed;
    const auto area = [&](const MeshInstance& i) { return footprint(viewProjection * i.model, viewport); };
    for (size_t mesh = 0; mesh < now.byMesh.size(); ++mesh)
        changed.unite(changedBetween(before.byMesh[mesh], now.byMesh[mesh], area));
    return changed;
}

}  // namespace rp
