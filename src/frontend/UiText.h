#pragma once
#include <glm/glm.hpp>
#include <string>

namespace rp {

class UiPainter;
class TextCache;

enum class TextAlign { Left, Centre, Right };

// Draws one label of `pixelSize` pixels inside the box [min, max], aligned
// horizontally and centred vertically, modulated by `colour`.
void drawText(UiPainter& painter, TextCache& text, const std::string& label, int pixelSize, bool bold,
              glm::vec2 min, glm::vec2 max, TextAlign align, const glm::vec4& colour);

}  // namespace rp
