#pragma once
#include <glm/glm.hpp>

namespace rp {

class World;
class UiPainter;
class SceneRenderer;
class TextCache;

// Draws every active canvas in sorting order: images as coloured quads (a filled one
// only over the first fillAmount of its width), labels and button captions as text,
// cinematics as a titled picture with their progress, all faded by their canvas groups.
// With a scene renderer, model views are drawn as their models, lit, inside their rects
// (`origin`: the screen's bottom-left corner in the target, as the painter has it).
void drawCanvases(World& world, UiPainter& painter, TextCache& text, glm::ivec2 screen,
                  SceneRenderer* models = nullptr, glm::ivec2 origin = {0, 0});

}  // namespace rp
