#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "frontend/ScreenDamage.h"

namespace rp {

class World;
class Window;
class Framebuffer;
class FrameRenderer;

// Renders a world at a fixed size with no window on screen: a hidden window (or, with
// no display at all, SDL's EGL offscreen driver) holds the GL context, and frames go
// to an offscreen target. Used for screenshots, measurements and benchmarks.
class OffscreenView {
public:
    // Throws std::runtime_error when no GL 3.3 core context can be had.
    OffscreenView(World& world, glm::ivec2 size);
    ~OffscreenView();

    void render();
    // Only the part of the frame that differs from the last one drawn into the target (the
    // target keeps the rest); returns it, empty when nothing changed.
    ScreenRect renderChangedPart();
    // The last frame's pixels, RGBA rows from the top.
    std::vector<uint8_t> pixels() const;
    glm::ivec2 size() const { return size_; }
    FrameRenderer& renderer() { return *renderer_; }

private:
    glm::ivec2 size_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<Framebuffer> target_;
};

}  // namespace rp
