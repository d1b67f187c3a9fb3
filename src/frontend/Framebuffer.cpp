/*
 * Makes an offscreen colour and depth target, reads back whichever framebuffer is bound, and
 * encodes the result as a PNG. Control runs bind, draw, readPixels, writePng: the first sets GL's
 * current framebuffer, which readPixels depends on without naming it. Both pixel functions agree
 * on tightly packed RGBA bytes with the top row first.
 */
#include "frontend/Framebuffer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

// The one definition of the PNG writer; stb's code is not ours to warn about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace rp {

Framebuffer::Framebuffer(glm::ivec2 size) : size_(size) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The check looks at the bound framebuffer, so it has to come before the unbinding. After
    // construction framebuffer 0 is bound, and a caller must call bind() before drawing here.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("cannot make an offscreen framebuffer of " + std::to_string(size.x) + "x" +
                                 std::to_string(size.y));
}

// The GL context that made these names must still be current.
Framebuffer::~Framebuffer() {
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &fbo_);
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

std::vector<uint8_t> readPixels(glm::ivec2 size) {
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
    // Keeps GL from padding rows. With an alignment of 8, a row of 3 pixels (12 bytes) would take
    // 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL hands out the bottom row first, so rows are copied in reverse: at height 3, row 0 comes
    // from row 2.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&topDown[row * static_cast<size_t>(y)],
                    &bottomUp[row * static_cast<size_t>(size.y - 1 - y)], row);
    return topDown;
}

std::string writePng(const std::string& file, glm::ivec2 size, const std::vector<uint8_t>& rgba) {
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    if (stbi_write_png(file.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) != 0) return "";
    return errno ? std::strerror(errno) : "the image could not be encoded";
}

}  // namespace rp
