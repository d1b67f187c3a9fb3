/*
 * Ties a hidden window's GL context, a frame renderer and an offscreen framebuffer together,
 * binding the framebuffer before each draw or read because those work on whatever is bound.
 */
#include "frontend/OffscreenView.h"

#include "frontend/FrameRenderer.h"
#include "frontend/Framebuffer.h"
#include "frontend/Window.h"

namespace rp {

// The window comes first: the renderer and the framebuffer create GL objects and need its context.
OffscreenView::OffscreenView(World& world, glm::ivec2 size) : size_(size) {
    Window::Options options;
    options.width = size.x;
    options.height = size.y;
    options.hidden = true;
    options.vsync = false;
    window_ = std::make_unique<Window>(options);
    renderer_ = std::make_unique<FrameRenderer>(world);
    target_ = std::make_unique<Framebuffer>(size);
}

// GL objects go before the context that owns them.
OffscreenView::~OffscreenView() {
    target_.reset();
    renderer_.reset();
}

void OffscreenView::render() {
    target_->bind();
    renderer_->draw(size_);
}

ScreenRect OffscreenView::renderChangedPart() {
    target_->bind();
    return renderer_->drawChangedPart(size_);
}

std::vector<uint8_t> OffscreenView::pixels() const {
    target_->bind();
    return readPixels(size_);
}

}  // namespace rp
