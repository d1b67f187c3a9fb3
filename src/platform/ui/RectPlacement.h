#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace rp {

// Where an interface element sits, authored in the portrait reference resolution
// (1080x1920) with the origin at the bottom left and y up, the same space as touches.
// Anchors are fractions of the parent rect (the nearest ancestor's placement, or the
// whole canvas); the pivot is a fraction of the element's own rect. offset moves the
// pivot away from the anchor point; size adds to the anchor span (with anchorMin ==
// anchorMax it is the element's size).
class RectPlacement : public Behaviour {
public:
    static constexpr glm::vec2 referenceResolution{1080.0f, 1920.0f};

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f};

    // Rect in reference units inside a parent rect (x, y of the bottom-left corner, w, h).
    glm::vec4 rectIn(const glm::vec4& parent) const;
    // Rect in window pixels (x, y of the bottom-left corner, w, h). The reference
    // resolution is scaled uniformly by the smaller of the two window/reference ratios,
    // and the canvas is widened (or heightened) to fill the window, so anchored edges
    // stay on the window's edges and nothing is stretched.
    glm::vec4 screenRect(glm::vec2 windowSize) const;
    bool contains(glm::vec2 pixel, glm::vec2 windowSize) const;

    static float scaleFor(glm::vec2 windowSize);
};

}  // namespace rp
