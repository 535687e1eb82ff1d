#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A linked vertex + fragment program with its uniform locations looked up once by name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's log in `error`.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    // -1 for a uniform the compiler dropped; GL ignores writes to it. Names are string literals:
    // the cache keys on their address, so a frame looks nothing up by text.
    GLint location(const char* uniform);
    void set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
    void set(const char* uniform, const glm::ivec2& v) { glUniform2iv(location(uniform), 1, &v.x); }
    void set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
    void set(const char* uniform, const glm::vec2& v) { glUniform2fv(location(uniform), 1, &v.x); }
    void set(const char* uniform, const glm::vec3& v) { glUniform3fv(location(uniform), 1, &v.x); }
    void set(const char* uniform, const glm::vec4& v) { glUniform4fv(location(uniform), 1, &v.x); }
    void set(const char* uniform, const glm::mat3& m) {
        glUniformMatrix3fv(location(uniform), 1, GL_FALSE, &m[0][0]);
    }
    void set(const char* uniform, const glm::mat4& m) {
        glUniformMatrix4fv(location(uniform), 1, GL_FALSE, &m[0][0]);
    }
    void setArray(const char* uniform, const glm::vec3* v, int count) {
        glUniform3fv(location(uniform), count, &v->x);
    }
    void setArray(const char* uniform, const float* v, int count) {
        glUniform1fv(location(uniform), count, v);
    }

private:
    GLuint id_ = 0;
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace engine
