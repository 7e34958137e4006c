/*
 * Compiles a vertex and a fragment source, links them into one GL program and keeps the program's
 * name for drawing. Failure at any of the three steps ends the build with the driver's log,
 * prefixed by the label and the step. Uniform locations are asked of the linked program, so a
 * successful Build comes before Use and Uniform.
 */
#include "platform/backend/desktop/ShaderProgram.h"

#include <fmt/format.h>

#include <vector>

namespace quill::platform {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    gl::glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that a shader with an empty log still yields a terminated,
    // empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    gl::glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, std::string_view source, std::string* error) {
    const GLuint shader = gl::glCreateShader(kind);
    const char* text = source.data();
    // The length goes along because a string_view need not end in a zero.
    const auto length = static_cast<GLint>(source.size());
    gl::glShaderSource(shader, 1, &text, &length);
    gl::glCompileShader(shader);
    GLint ok = GL_FALSE;
    gl::glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    *error = ShaderLog(shader);
    gl::glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    // The GL functions are pointers filled at run time; if this one was never loaded, no call is
    // made.
    if (program_ && gl::glDeleteProgram) gl::glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view label, std::string_view vertex,
                          std::string_view fragment, std::string* error) {
    std::string message;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, &message);
    if (!vs) {
        *error = fmt::format("shader {} (vertex): {}", label, message);
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, &message);
    if (!fs) {
        gl::glDeleteShader(vs);
        *error = fmt::format("shader {} (fragment): {}", label, message);
        return false;
    }
    program_ = gl::glCreateProgram();
    gl::glAttachShader(program_, vs);
    gl::glAttachShader(program_, fs);
    gl::glLinkProgram(program_);
    // A shader marked for deletion lives on while it is attached, so the program keeps both until
    // it is deleted itself. This comes before the status check so that a failed link releases them
    // too.
    gl::glDeleteShader(vs);
    gl::glDeleteShader(fs);
    GLint ok = GL_FALSE;
    gl::glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    gl::glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    gl::glGetProgramInfoLog(program_, length, nullptr, text.data());
    *error = fmt::format("shader {} (link): {}", label, text.data());
    return false;
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = gl::glGetUniformLocation(program_, name);
    // A location of -1 is stored as well, so an absent uniform is also asked of the driver just
    // once.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace quill::platform
