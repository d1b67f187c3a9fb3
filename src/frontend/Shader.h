#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace rp {

// A linked GLSL program. Compile and link failures throw std::runtime_error carrying
// the driver's log, so a broken shader is one readable line, not a black window.
class Shader {
public:
    Shader(const char* vertexSource, const char* fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void use() const { glUseProgram(program_); }
    // Asked of the driver once a name: a question to a driver that runs the GL on a thread
    // of its own waits for everything queued before it.
    GLint uniform(const char* name) const;
    void set(const char* name, const glm::mat4& m) const;
    void set(const char* name, const glm::vec4& v) const;
    void set(const char* name, const glm::vec3& v) const;
    void set(const char* name, const glm::vec2& v) const;
    void set(const char* name, float f) const;
    void set(const char* name, int i) const;

private:
    GLuint program_ = 0;
    mutable std::vector<std::pair<std::string, GLint>> locations_;
};

}  // namespace rp
