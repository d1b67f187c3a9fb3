#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rp {

// An offscreen colour + depth target of a fixed size, for screenshots and measurements
// at a size the screen need not have.
class Framebuffer {
public:
    explicit Framebuffer(glm::ivec2 size);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    void bind() const;
    glm::ivec2 size() const { return size_; }

private:
    glm::ivec2 size_;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
};

// Reads the bound framebuffer's pixels as RGBA rows from the top.
std::vector<uint8_t> readPixels(glm::ivec2 size);
// Writes RGBA rows from the top as a PNG; empty when written, else why it could not be.
std::string writePng(const std::string& file, glm::ivec2 size, const std::vector<uint8_t>& rgba);

}  // namespace rp
