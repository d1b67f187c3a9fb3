#include "frontend/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectPlacement.h"

namespace rp {

glm::ivec4 letterbox(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return glm::ivec4(0);
    const glm::vec2 reference = RectPlacement::referenceResolution;
    const float scale = std::min(size.x / reference.x, size.y / reference.y);
    // Rounding keeps a screen of the game's aspect whole, bars of zero pixels.
    const int w = std::clamp(static_cast<int>(std::lround(reference.x * scale)), 1, size.x);
    const int h = std::clamp(static_cast<int>(std::lround(reference.y * scale)), 1, size.y);
    return {(size.x - w) / 2, (size.y - h) / 2, w, h};
}

glm::vec2 intoLetterbox(glm::vec2 point, const glm::ivec4& box) {
    return point - glm::vec2(box.x, box.y);
}

}  // namespace rp
