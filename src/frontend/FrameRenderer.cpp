#include "frontend/FrameRenderer.h"

#include "frontend/CameraView.h"
#include "frontend/CanvasRenderer.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace rp {

FrameRenderer::FrameRenderer(World& world) : world_(world), text_(world.log()), ad_(world) {}

void FrameRenderer::draw(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    scene_.draw(world_, cameraView(world_, aspect), size);
    painter_.begin(size);
    drawCanvases(world_, painter_, text_, size);
    ad_.draw(painter_, text_, size);
    painter_.end();
    text_.endFrame();
}

void FrameRenderer::tap(glm::vec2 at, glm::ivec2 size) {
    if (ad_.tap(at, size)) return;
    world_.system<UiSystem>().tap(at, glm::vec2(size));
}

}  // namespace rp
