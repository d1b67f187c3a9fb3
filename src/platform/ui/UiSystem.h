#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/System.h"

namespace rp {

class Button;
class Canvas;
class SceneObject;
class World;

// Hit testing of the interface: the front end and the autoplay bot turn taps into
// button clicks through it. Touches still reach the game as touches.
class UiSystem : public System {
public:
    explicit UiSystem(World& world) : world_(world) {}

    // Active canvases in drawing order, bottom first (sortingOrder, then creation).
    std::vector<Canvas*> canvasesInOrder() const;
    // The button under the pixel (window pixels, y up), or null. The top-most thing
    // that catches taps decides: a button (or a picture or label inside one) if it is
    // usable, while a visible image covering the pixel shields whatever lies below.
    // Canvas groups that do not block raycasts let taps through.
    Button* hit(glm::vec2 pixel, glm::vec2 windowSize) const;
    // Clicks the button under the pixel; false if there is none.
    bool tap(glm::vec2 pixel, glm::vec2 windowSize);

    // The canvas an interface object belongs to: its nearest Canvas, self included.
    static Canvas* canvasOf(const SceneObject& object);

private:
    World& world_;
};

}  // namespace rp
