#pragma once
#include <glm/glm.hpp>

#include "frontend/SceneRenderer.h"

namespace rp {

class World;

// Draws one whole frame of a world into the bound framebuffer: the 3D scene from the
// main camera, then the canvases over it.
class FrameRenderer {
public:
    explicit FrameRenderer(World& world);
    void draw(glm::ivec2 size);
    const SceneRenderer& scene() const { return scene_; }

private:
    World& world_;
    SceneRenderer scene_;
};

}  // namespace rp
