#pragma once
#include <glm/glm.hpp>

namespace rp {

class World;
class UiPainter;
class TextCache;

// Draws every active canvas in sorting order: images as coloured quads (a filled one
// only over the first fillAmount of its width), labels and button captions as text,
// cinematics as a titled picture with their progress, all faded by their canvas groups.
void drawCanvases(World& world, UiPainter& painter, TextCache& text, glm::ivec2 screen);

}  // namespace rp
