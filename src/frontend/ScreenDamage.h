#pragma once
#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "frontend/DrawList.h"

namespace rp {

// A rect of whole pixels, `min` inclusive and `max` exclusive, y up from the bottom.
struct ScreenRect {
    glm::ivec2 min{0}, max{0};

    static ScreenRect whole(glm::ivec2 size) { return {{0, 0}, size}; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    glm::ivec2 size() const { return empty() ? glm::ivec2(0) : max - min; }
    bool overlaps(const ScreenRect& o) const {
        return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
               o.min.y < max.y;
    }
    bool covers(glm::ivec2 size) const {
        return min.x <= 0 && min.y <= 0 && max.x >= size.x && max.y >= size.y;
    }
    // The smallest rect holding both.
    ScreenRect& unite(const ScreenRect& other);
    ScreenRect clippedTo(glm::ivec2 size) const;
    // The pixels touched by a rect in fractional pixels, with one pixel to spare all round
    // (the rasteriser's rounding, a texture's filtering at the edge).
    static ScreenRect around(glm::vec2 min, glm::vec2 max);
    bool operator==(const ScreenRect&) const = default;
};

// The pixels of a `viewport` that the unit cube around the origin can cover once `clip`
// (projection · view · model) takes it there: the whole viewport when any corner lies
// behind the eye.
ScreenRect footprint(const glm::mat4& clip, glm::ivec2 viewport);

// Where two lists of drawn things, drawn in order, can differ on screen. Items equal
// in the same place from the front (the common head) and from the back (the common
// tail) are left out and the rest compared side by side: a pixel that no differing
// item covers, in either list, is covered by the same items in the same order in both,
// so it is drawn the same. `area(item)` says which pixels an item covers.
template <class Item, class Area>
ScreenRect changedBetween(const std::vector<Item>& before, const std::vector<Item>& now, Area area) {
    const size_t shorter = std::min(before.size(), now.size());
    size_t head = 0;
    while (head < shorter && before[head] == now[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
    ScreenRect changed;
    for (size_t i = head; i + tail < std::max(before.size(), now.size()); ++i) {
        const bool inBefore = i + tail < before.size(), inNow = i + tail < now.size();
        if (inBefore && inNow && before[i] == now[i]) continue;
        if (inBefore) changed.unite(area(before[i]));
        if (inNow) changed.unite(area(now[i]));
    }
    return changed;
}

// Where two frames of the scene seen through the same camera differ, in the pixels of
// `viewport`: each mesh's instances are drawn in their order, opaque, so only the
// instances that differ between the frames are redrawn.
ScreenRect changedBetween(const DrawList& before, const DrawList& now, const glm::mat4& viewProjection,
                          glm::ivec2 viewport);

}  // namespace rp
