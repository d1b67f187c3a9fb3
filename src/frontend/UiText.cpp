/*
 * Places a label's cached texture in a box and queues it as one quad at its own size, so text
 * larger than the box spills over its edges.
 */
#include "frontend/UiText.h"

#include "frontend/TextCache.h"
#include "frontend/UiPainter.h"

namespace rp {

void drawText(UiPainter& painter, TextCache& text, const std::string& label, int pixelSize, bool bold,
              glm::vec2 min, glm::vec2 max, TextAlign align, const glm::vec4& colour) {
    const TextCache::Texture* tex = text.get(label, pixelSize, bold);
    if (!tex) return;
    const glm::vec2 size = tex->size;
    float x = min.x;
    // In a box from 10 to 110, a texture 41 wide starts at 39.5, floored to 39 below.
    if (align == TextAlign::Centre) x = (min.x + max.x - size.x) / 2;
    if (align == TextAlign::Right) x = max.x - size.x;
    const float y = (min.y + max.y - size.y) / 2;
    // Whole pixels keep the glyphs sharp.
    const glm::vec2 at = glm::floor(glm::vec2(x, y));
    painter.image(tex->id, at, at + size, colour);
}

}  // namespace rp
