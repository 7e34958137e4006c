/*
 * Paints the screen around a rectangular hole, either with a tinted picture or by darkening what
 * is already there. Both ways choose their program and blending first, then share one routine that
 * cuts the surroundings into strips and draws them from a single vertex buffer. Init must have
 * succeeded with a GL context current before either is called.
 */
#include "platform/backend/desktop/SurroundPass.h"

#include <vector>

namespace quill::platform {

namespace {

// Positions are screen pixels, and the same fraction of the screen serves as texture coordinate,
// so the picture stretches over the whole screen whatever the hole. On a width of 800, x = 200
// gives u = 0.25 and a clip position of -0.5.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
uniform vec2 u_screen;
out vec2 v_uv;
void main() {
    v_uv = a_position / u_screen;
    gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_picture;
uniform vec3 u_tint;
void main() {
    o_color = vec4(texture(u_picture, v_uv).rgb * u_tint, 1.0);
}
)";

constexpr const char* kDimShader = R"(#version 330 core
out vec4 o_color;
uniform vec3 u_tint;
void main() {
    o_color = vec4(u_tint, 1.0);
}
)";

void AddRect(std::vector<float>& out, float x0, float y0, float x1, float y1) {
    // A strip without area is dropped here, so a hole that touches or passes a screen edge needs
    // no special case.
    if (x1 <= x0 || y1 <= y0) return;
    out.insert(out.end(), {x0, y0, x0, y1, x1, y1, x0, y0, x1, y1, x1, y0});
}

}  // namespace

SurroundPass::~SurroundPass() {
    if (!gl::glDeleteBuffers) return;
    if (vbo_) gl::glDeleteBuffers(1, &vbo_);
    if (vao_) gl::glDeleteVertexArrays(1, &vao_);
}

bool SurroundPass::Init(std::string* error) {
    if (!program_.Build("surround", kVertexShader, kFragmentShader, error) ||
        !dim_.Build("surround dimming", kVertexShader, kDimShader, error))
        return false;
    gl::glGenVertexArrays(1, &vao_);
    gl::glBindVertexArray(vao_);
    gl::glGenBuffers(1, &vbo_);
    gl::glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::glEnableVertexAttribArray(0);
    // The vertex array records this layout together with the buffer bound now. It does not record
    // the array buffer binding itself, which is why Strips binds the buffer again before filling
    // it.
    gl::glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::glBindVertexArray(0);
    return true;
}

void SurroundPass::Draw(GLuint picture, int width, int height, const PixelRect& hole, Color tint) {
    program_.Use();
    gl::glDisable(GL_BLEND);
    gl::glActiveTexture(GL_TEXTURE0);
    gl::glBindTexture(GL_TEXTURE_2D, picture);
    gl::glUniform1i(program_.Uniform("u_picture"), 0);
    Strips(program_, width, height, hole, tint);
}

void SurroundPass::Dim(int width, int height, const PixelRect& hole, Color tint) {
    dim_.Use();
    gl::glEnable(GL_BLEND);
    // The result is the framebuffer's colour times the shader's: 0.8 under a tint of 0.5 becomes
    // 0.4. The framebuffer's alpha is left as it was.
    gl::glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
    Strips(dim_, width, height, hole, tint);
    gl::glDisable(GL_BLEND);
}

void SurroundPass::Strips(ShaderProgram& program, int width, int height, const PixelRect& hole,
                          Color tint) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    std::vector<float> strips;
    if (hole.empty()) {
        AddRect(strips, 0, 0, w, h);
    } else {
        // The first two strips run the full width and the other two fill only the hole's height,
        // so no pixel is drawn twice, which would dim it twice. A hole at (200, 100) of 400 × 300
        // on 800 × 600 leaves y 0 to 100, y 400 to 600, and between them x 0 to 200 and x 600 to
        // 800.
        const auto x0 = static_cast<float>(hole.x), y0 = static_cast<float>(hole.y);
        const auto x1 = static_cast<float>(hole.x + hole.width);
        const auto y1 = static_cast<float>(hole.y + hole.height);
        AddRect(strips, 0, 0, w, y0);
        AddRect(strips, 0, y1, w, h);
        AddRect(strips, 0, y0, x0, y1);
        AddRect(strips, x1, y0, w, y1);
    }
    // The hole takes the whole screen.
    if (strips.empty()) return;
    gl::glDisable(GL_DEPTH_TEST);
    gl::glDisable(GL_CULL_FACE);
    gl::glDepthMask(GL_FALSE);
    gl::glUniform2f(program.Uniform("u_screen"), w, h);
    gl::glUniform3f(program.Uniform("u_tint"), tint.r, tint.g, tint.b);
    gl::glBindVertexArray(vao_);
    gl::glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strips.size() * sizeof(float)),
                     strips.data(), GL_STREAM_DRAW);
    gl::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(strips.size() / 2));
    gl::glBindVertexArray(0);
    // Depth writes come back on, while the depth test and face culling stay off for whoever draws
    // next.
    gl::glDepthMask(GL_TRUE);
}

}  // namespace quill::platform
