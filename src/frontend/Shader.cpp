/*
 * Builds a GLSL program from two source strings and feeds it uniform values. The constructor
 * compiles both stages, links them and lets go of the stage objects, so a finished object owns
 * just the program. Each set() finds its location through uniform() and writes to whichever
 * program is current, so use() has to come first.
 */
#include "frontend/Shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

namespace rp {

namespace {

GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return s;
}

}  // namespace

Shader::Shader(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is held by a bare handle, so it is released by hand before the error
        // goes on.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

Shader::~Shader() {
    glDeleteProgram(program_);
}

GLint Shader::uniform(const char* name) const {
    for (const auto& [known, location] : locations_)
        if (known == name) return location;
    // A name the program does not have gives -1, which is remembered too; the glUniform calls
    // silently ignore that location.
    return locations_.emplace_back(name, glGetUniformLocation(program_, name)).second;
}

void Shader::set(const char* name, const glm::mat4& m) const {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void Shader::set(const char* name, const glm::vec4& v) const {
    glUniform4fv(uniform(name), 1, glm::value_ptr(v));
}
void Shader::set(const char* name, const glm::vec3& v) const {
    glUniform3fv(uniform(name), 1, glm::value_ptr(v));
}
void Shader::set(const char* name, const glm::vec2& v) const {
    glUniform2fv(uniform(name), 1, glm::value_ptr(v));
}
void Shader::set(const char* name, float f) const {
    glUniform1f(uniform(name), f);
}
void Shader::set(const char* name, int i) const {
    glUniform1i(uniform(name), i);
}

}  // namespace rp
