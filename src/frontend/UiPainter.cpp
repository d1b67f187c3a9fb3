/*
 * Queues the interface's quads and foreign drawing steps, then draws them in order with one of two
 * shaders. begin() empties the queue, fill(), image() and between() add to it, and end() draws it
 * and keeps it as the picture the next frame is compared with. dropCovered() and
 * changedSinceLastDrawn() read the queue, so they belong between the last addition and end().
 */
#include "frontend/UiPainter.h"

#include <algorithm>
#include <utility>

namespace rp {

namespace {

// Stretches the unit square over the quad and maps pixels to clip space: on a screen 200 wide, x =
// 150 becomes 150 / 200 * 2 - 1 = 0.5. The v coordinate is flipped, so a quad's upper edge samples
// the texture's first row.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec2 uScreen;
uniform vec2 uMin;
uniform vec2 uMax;
out vec2 vUv;
void main() {
    vec2 p = mix(uMin, uMax, aCorner);
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Flat quads have a program of their own: a software rasteriser pays for a texture
// fetch in every pixel of a program that has one, taken or not.
const char* kFlat = R"(#version 330 core
uniform vec4 uColour;
out vec4 fragColor;
void main() {
    fragColor = uColour;
}
)";

const char* kTextured = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColour;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = uColour * texture(uTexture, vUv);
}
)";

}  // namespace

UiPainter::UiPainter()
    : flat_(std::make_unique<Shader>(kVertex, kFlat)),
      textured_(std::make_unique<Shader>(kVertex, kTextured)) {
    // Two triangles covering the unit square, shared by every quad; uMin and uMax place them.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiPainter::begin(glm::ivec2 screen, glm::ivec2 origin) {
    screen_ = screen;
    origin_ = origin;
    queue_.clear();
    steps_.clear();
}

void UiPainter::quad(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, GLuint texture) {
    // Quads that could not show are dropped before they reach the record or the queue, so they
    // never count as a change either.
    if (colour.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    if (record) record->push_back({min, max, colour});
    queue_.push_back({min, max, colour, texture});
}

void UiPainter::fill(glm::vec2 min, glm::vec2 max, const glm::vec4& colour) {
    quad(min, max, colour, 0);
}

void UiPainter::image(GLuint texture, glm::vec2 min, glm::vec2 max, const glm::vec4& colour) {
    quad(min, max, colour, texture);
}

bool UiPainter::holdsAStep(const std::vector<Queued>& queue) {
    return std::any_of(queue.begin(), queue.end(), [](const Queued& q) { return q.step >= 0; });
}

bool UiPainter::hidesTheScreen(const Queued& q) const {
    return q.step < 0 && q.texture == 0 && q.colour.a >= 1.0f && q.min.x <= 0.0f && q.min.y <= 0.0f &&
           q.max.x >= static_cast<float>(screen_.x) && q.max.y >= static_cast<float>(screen_.y);
}

bool UiPainter::dropCovered() {
    const auto cover =
        std::find_if(queue_.rbegin(), queue_.rend(), [&](const Queued& q) { return hidesTheScreen(q); });
    if (cover == queue_.rend()) return false;
    // The search runs from the back, so it finds the last cover, and base() points one past it.
    // With a cover at index 3, base() is index 4, prev() gives 3, and entries 0 to 2 go while the
    // cover stays. steps_ is left whole, so the indices held by later entries remain right.
    queue_.erase(queue_.begin(), std::prev(cover.base()));
    return true;
}

ScreenRect UiPainter::changedSinceLastDrawn() const {
    // A step's drawing cannot be compared: a frame with one is always drawn again.
    if (holdsAStep(queue_) || drawnSteps_ || screen_ != drawnScreen_ || origin_ != drawnOrigin_)
        return ScreenRect::whole(screen_);
    return changedBetween(
        drawn_, queue_, [&](const Queued& q) { return ScreenRect::around(q.min, q.max).clippedTo(screen_); });
}

void UiPainter::between(std::function<void()> step) {
    steps_.push_back(std::move(step));
    // The entry has no area or colour; its step index, 0 for the first step of the frame, is what
    // end() looks at.
    queue_.push_back({{}, {}, {}, 0, static_cast<int>(steps_.size()) - 1});
}

void UiPainter::setUp() {
    glViewport(origin_.x, origin_.y, screen_.x, screen_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor, ONE, so drawing over an opaque target leaves it opaque:
    // alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Shader* s : {flat_.get(), textured_.get()}) {
        s->use();
        s->set("uScreen", glm::vec2(screen_));
    }
    // Relies on the loop above ending with textured_ in use, since a uniform goes to the current
    // program.
    textured_->set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void UiPainter::end(bool draw, const ScreenRect* only) {
    if (!draw) {
        // drawn_ and its companions are left alone, so the next frame is still compared with what
        // was last drawn, not with the held one.
        steps_.clear();
        return;
    }
    setUp();
    const Shader* current = nullptr;
    for (const Queued& q : queue_) {
        if (q.step >= 0) {
            steps_[static_cast<size_t>(q.step)]();
            setUp();
            // setUp() has switched programs, so the next quad must call use() again.
            current = nullptr;
            continue;
        }
        if (only && !ScreenRect::around(q.min, q.max).overlaps(*only)) continue;
        const Shader* s = q.texture ? textured_.get() : flat_.get();
        if (s != current) s->use(), current = s;
        if (q.texture) glBindTexture(GL_TEXTURE_2D, q.texture);
        s->set("uMin", q.min);
        s->set("uMax", q.max);
        s->set("uColour", q.colour);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // The whole queue is kept, even quads skipped because of `only`, as the rest of the screen
    // already shows them. queue_ now holds an older frame until begin() clears it.
    std::swap(queue_, drawn_);
    drawnSteps_ = holdsAStep(drawn_);
    steps_.clear();
    drawnScreen_ = screen_;
    drawnOrigin_ = origin_;
}

}  // namespace rp
