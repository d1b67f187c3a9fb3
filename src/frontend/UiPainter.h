#pragma once
#include <epoxy/gl.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "frontend/ScreenDamage.h"
#include "frontend/Shader.h"

namespace rp {

// Flat and textured quads over the 3D scene, in window pixels with the origin at the
// bottom left (the same space as the touches). The quads of a frame are queued between
// begin() and end() and drawn, in the order given, at end(), so a frame can be told
// apart from the one before it before anything is drawn.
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
    // GL drawing of its own (a model in the interface), run in its place among the
    // quads; the painter sets its own state up again after it.
    void between(std::function<void()> step);
    // Draws the queue; `draw` false drops it (the frame is held, nothing changed).
    // `only`: the part of the screen being redrawn, the rest held by the caller's scissor;
    // quads outside it are not drawn.
    void end(bool draw = true, const ScreenRect* only = nullptr);
    // Leaves out whatever an opaque flat quad over the whole screen hides (the quads and
    // steps queued before it) and says whether one does, so the scene under it need not
    // be drawn either.
    bool dropCovered();
    // Where the quads queued since begin() differ from those of the last frame drawn, in
    // the screen's pixels: all of it when the screen moved or a step is among them.
    ScreenRect changedSinceLastDrawn() const;

    struct Quad {
        glm::vec2 min, max;
        glm::vec4 colour;
    };
    // While set, every quad drawn is also noted here (tests read what the interface drew).
    std::vector<Quad>* record = nullptr;

private:
    struct Queued {
        glm::vec2 min, max;
        glm::vec4 colour;
        GLuint texture;  // 0: flat
        int step = -1;   // else: the index of a step in steps_, drawn in this place
        bool operator==(const Queued&) const = default;
    };
    void setUp();
    void quad(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, GLuint texture);
    bool hidesTheScreen(const Queued& q) const;
    static bool holdsAStep(const std::vector<Queued>& queue);

    std::unique_ptr<Shader> flat_, textured_;
    GLuint vao_ = 0, vbo_ = 0;
    glm::ivec2 screen_{0}, origin_{0};
    std::vector<Queued> queue_, drawn_;
    std::vector<std::function<void()>> steps_;
    bool drawnSteps_ = false;
    glm::ivec2 drawnScreen_{-1}, drawnOrigin_{-1};
};

}  // namespace rp
