// A linked GLSL program with its uniform locations looked up once by name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/backend/desktop/GlFunctions.h"

namespace quill::platform {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's message, naming `label`.
    bool Build(std::string_view label, std::string_view vertex, std::string_view fragment,
               std::string* error);
    void Use() const { gl::glUseProgram(program_); }
    // -1 for a uniform the program does not have (the driver dropped it as unused).
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace quill::platform
