#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "frontend/Shader.h"

namespace rp {

// Flat and textured quads over the 3D scene, in window pixels with the origin at the
// bottom left (the same space as the touches).
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // A screen of `screen` pixels whose bottom-left corner sits at `origin` of the target.
    void begin(glm::ivec2 screen, glm::ivec2 origin = {0, 0});
    // `min`/`max`: corners in pixels.
    void fill(glm::vec2 min, glm::vec2 max, const glm::vec4& colour);
    // A texture whose first row is its top, modulated by `colour`.
    void image(GLuint texture, glm::vec2 min, glm::vec2 max, const glm::vec4& colour);
    void end();

    struct Quad {
        glm::vec2 min, max;
        glm::vec4 colour;
    };
    // While set, every quad drawn is also noted here (tests read what the interface drew).
    std::vector<Quad>* record = nullptr;

private:
    void quad(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, bool textured);

    std::unique_ptr<Shader> shader_;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace rp
