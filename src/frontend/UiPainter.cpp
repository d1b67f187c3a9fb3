#include "frontend/UiPainter.h"

namespace rp {

namespace {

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

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColour;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = uColour;
    if (uTextured != 0) c *= texture(uTexture, vUv);
    fragColor = c;
}
)";

}  // namespace

UiPainter::UiPainter() : shader_(std::make_unique<Shader>(kVertex, kFragment)) {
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
    glViewport(origin.x, origin.y, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_->use();
    shader_->set("uScreen", glm::vec2(screen));
    shader_->set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void UiPainter::quad(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, bool textured) {
    if (colour.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    if (record) record->push_back({min, max, colour});
    shader_->set("uMin", min);
    shader_->set("uMax", max);
    shader_->set("uColour", colour);
    shader_->set("uTextured", textured ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiPainter::fill(glm::vec2 min, glm::vec2 max, const glm::vec4& colour) {
    quad(min, max, colour, false);
}

void UiPainter::image(GLuint texture, glm::vec2 min, glm::vec2 max, const glm::vec4& colour) {
    glBindTexture(GL_TEXTURE_2D, texture);
    quad(min, max, colour, true);
}

void UiPainter::end() {
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace rp
