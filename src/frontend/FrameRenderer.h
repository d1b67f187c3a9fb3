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
    // The same, unless nothing on screen differs from the frame drawn last (a still menu): then it
    // draws nothing and returns false, and the screen keeps showing the last frame.
    bool drawIfChanged(glm::ivec2 target);
    // The same, but only in the part of the window where the frame differs from the one
    // drawn last (all of it after a change of size, an uncovered window, a model drawn in
    // the interface ...). Returns that part in the target's pixels, empty when the frame
    // is held; the rest of the framebuffer is left as it is, so only the part returned is
    // to be put on screen.
    ScreenRect drawChangedPart(glm::ivec2 target);
    // The next drawIfChanged() draws whatever it finds (the window was uncovered).
    void invalidate() { drawnTarget_ = {-1, -1}; }
    // A tap or click at `at` (pixels from the game rect's bottom-left corner, y up) on a
    // game rect of `size`: the ad
    // overlay takes it while an ad shows, otherwise the buttons get it.
    void tap(glm::vec2 at, glm::ivec2 size);
    bool adShowing() const { return ad_.showing(); }

    const SceneRenderer& scene() const { return scene_; }

private:
    enum class Redraw { Always, IfChanged, ChangedPart };
    ScreenRect frame(glm::ivec2 target, Redraw redraw);
    // What to draw of the game's rect of `size`: all, none, or the part that changed.
    ScreenRect toRedraw(Redraw redraw, glm::ivec2 target, glm::ivec2 size, bool covered,
                        bool sceneChanged) const;

    World& world_;
    glm::ivec2 drawnTarget_{-1, -1};
    bool drawnCovered_ = false;
    SceneRenderer scene_;
    UiPainter painter_;
    TextCache text_;
    AdOverlay ad_;
};

}  // namespace rp
