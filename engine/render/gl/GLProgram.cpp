/*
 * Builds a GL program from two shader sources: Link has Compile make each shader, then joins them
 * and returns the program's id, or 0 with the reason in error. It needs a current GL context, and
 * the caller owns the program returned.
 */
#include "engine/render/gl/GLProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {
namespace {
unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the closing null and is 0 when there is no log; one zeroed char
    // then still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + std::string(log.data());
    glDeleteShader(s);
    return 0;
}
}  // namespace

unsigned GLProgram::Link(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked here; GL frees it when the program is deleted, so both
    // failure and success leave no shader to clean up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = "link: " + std::string(log.data());
    glDeleteProgram(p);
    return 0;
}

}  // namespace engine
