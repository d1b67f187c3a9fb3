#pragma once
#include <glm/glm.hpp>

#include "frontend/AdOverlay.h"
#include "frontend/SceneRenderer.h"
#include "frontend/TextCache.h"
#include "frontend/UiPainter.h"

namespace rp {

class World;

// Draws one whole frame of a world into the bound framebuffer: the 3D scene from the
// main camera, the canvases over it in their sorting order, and an ad on top of all,
// letterboxed to the game's portrait aspect (see Letterbox.h).
class FrameRenderer {
public:
    explicit FrameRenderer(World& world);
    void draw(glm::ivec2 target);
    // A tap or click at `at` (pixels from the game rect's bottom-left corner, y up) on a
    // game rect of `size`: the ad
    // overlay takes it while an ad shows, otherwise the buttons get it.
    void tap(glm::vec2 at, glm::ivec2 size);
    bool adShowing() const { return ad_.showing(); }

    const SceneRenderer& scene() const { return scene_; }

private:
    World& world_;
    SceneRenderer scene_;
    UiPainter painter_;
    TextCache text_;
    AdOverlay ad_;
};

}  // namespace rp
