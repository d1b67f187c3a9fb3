#include "frontend/FrameRenderer.h"

#include "frontend/CameraView.h"
#include "frontend/CanvasRenderer.h"
#include "frontend/Letterbox.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace rp {

FrameRenderer::FrameRenderer(World& world) : world_(world), text_(world.log()), ad_(world) {}

void FrameRenderer::draw(glm::ivec2 target) {
    frame(target, Redraw::Always);
}

bool FrameRenderer::drawIfChanged(glm::ivec2 target) {
    return !frame(target, Redraw::IfChanged).empty();
}

ScreenRect FrameRenderer::drawChangedPart(glm::ivec2 target) {
    return frame(target, Redraw::ChangedPart);
}

ScreenRect FrameRenderer::toRedraw(Redraw redraw, glm::ivec2 target, glm::ivec2 size, bool covered,
                                   bool sceneChanged) const {
    const ScreenRect all = ScreenRect::whole(size);
    if (redraw == Redraw::Always || covered != drawnCovered_ || target != drawnTarget_) return all;
    ScreenRect part = painter_.changedSinceLastDrawn();
    if (!covered && sceneChanged) part.unite(scene_.changedPart());
    return redraw == Redraw::IfChanged && !part.empty() ? all : part;
}

ScreenRect FrameRenderer::frame(glm::ivec2 target, Redraw redraw) {
    const glm::ivec4 box = letterbox(target);
    if (box.z <= 0 || box.w <= 0) return {};  // minimised
    const glm::ivec2 origin{box.x, box.y}, size{box.z, box.w};
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const bool sceneChanged = scene_.collect(world_, cameraView(world_, aspect), size, origin);
    painter_.begin(size, origin);
    drawCanvases(world_, painter_, text_, size, &scene_, origin);
    ad_.draw(painter_, text_, size);
    // An opaque panel over the whole screen hides the scene: what moves behind it is not
    // drawn, and a frame held behind it stays held.
    const bool covered = painter_.dropCovered();
    const ScreenRect part = toRedraw(redraw, target, size, covered, sceneChanged);
    const bool drawing = !part.empty();
    const bool all = part.covers(size);
    if (drawing) {
        // With bars, the whole window is cleared black in one go and the scene lays its sky
        // last: llvmpipe clears a whole window in place, but a clear held to the game's
        // rect costs it a quad shaded over the rect.
        const bool bars = all && size != target;
        if (bars) {
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, target.x, target.y);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // Everything drawn stays inside the game's rect, or the part of it redrawn.
        glEnable(GL_SCISSOR_TEST);
        glScissor(origin.x + part.min.x, origin.y + part.min.y, part.size().x, part.size().y);
        if (!covered)
            scene_.render(bars ? SceneRenderer::Sky::LaidLast : SceneRenderer::Sky::Cleared,
                          all ? nullptr : &part);
    }
    painter_.end(drawing, all ? nullptr : &part);
    text_.endFrame();
    if (!drawing) return {};
    glDisable(GL_SCISSOR_TEST);
    drawnTarget_ = target;
    drawnCovered_ = covered;
    return all ? ScreenRect::whole(target) : ScreenRect{origin + part.min, origin + part.max};
}

void FrameRenderer::tap(glm::vec2 at, glm::ivec2 size) {
    if (ad_.tap(at, size)) return;
    world_.system<UiSystem>().tap(at, glm::vec2(size));
}

}  // namespace rp
