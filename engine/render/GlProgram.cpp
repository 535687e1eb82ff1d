/*
 * Compiles two shader stages, links them and caches uniform locations by name. build() puts the
 * new program in place only after it links, so a failed rebuild leaves the previous program and
 * its cache usable. Failures come back as false, with the driver's log in error behind the
 * program's name.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and may be 0; at least one zero byte keeps the
    // result a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    // The fragment stage is skipped after a vertex failure, so error still holds the first log.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + " " + error;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(name) + " program: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    // Locations belong to one linked program and may differ in the next.
    locations_.clear();
    return true;
}

GLint GlProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint at = glGetUniformLocation(id_, uniform);
    // A name the program lacks is cached as -1 too, which glUniform calls silently ignore.
    locations_.emplace(uniform, at);
    return at;
}

}  // namespace engine
