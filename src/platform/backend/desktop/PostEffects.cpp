/*
 * Draws the camera effects as full-screen passes over buffers filled beforehand. OcclusionOf and
 * GlitchOf decide whether a camera has an effect worth drawing, and Occlusion and Glitch then bind
 * a target, a source texture and uniforms before FullScreen draws. Init must succeed first, since
 * it builds the programs and the vertex array that the passes share. The only effect state carried
 * from frame to frame is jumpTime_, moved on by Advance and read by Glitch.
 */
#include "platform/backend/desktop/PostEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/desktop/FrameBuffers.h"
#include "platform/engine/GameObject.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/AnalogGlitch.h"
#include "platform/render/Camera.h"

namespace quill::platform {

namespace {

// One triangle larger than the screen, made from gl_VertexID alone, so no vertex buffer is needed:
// ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3).
// The part on screen has v_uv from 0 to 1.
constexpr const char* kVertexShader = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Pairs of depth samples on either side of a pixel are compared in inverse depth, which is
// flat across a flat surface: a pair that lies nearer on average is a crease or a corner. In a
// perspective view the inverse depth is linear in the buffer's value, so it costs no division.
constexpr const char* kOcclusionShader = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_depth;
uniform vec2 u_texel;
uniform float u_intensity;
uniform float u_radius;
// From the buffer's value d: the inverse depth x + y d in perspective, the depth in an
// orthographic view.
uniform vec2 u_depthMap;

float Inverse(vec2 uv) {
    float mapped = u_depthMap.x + u_depthMap.y * texture(u_depth, uv).r;
#if ORTHO
    return 1.0 / mapped;
#else
    return mapped;
#endif
}

void main() {
    if (texture(u_depth, v_uv).r >= 1.0) {
        o_color = vec4(1.0);
        return;
    }
    float z = 1.0 / Inverse(v_uv);
    float radius = clamp(u_radius / z, 2.0, 40.0);
    float spin = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    // The four directions an eighth of a turn apart, turned from the first without more sines.
    vec2 direction = vec2(cos(spin), sin(spin));
    const mat2 eighth = mat2(0.70710678, 0.70710678, -0.70710678, 0.70710678);
    vec2 scale = radius * u_texel;
    float occluded = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = direction * scale * (0.45 + 0.18 * float(i));
        direction = eighth * direction;
        float a = Inverse(v_uv + offset);
        float b = Inverse(v_uv - offset);
        float nearer = 0.5 * (a + b) * z - 1.0;
        float reach = 1.0 - smoothstep(0.4, 1.2, z - 1.0 / max(a, b));
        occluded += smoothstep(0.0, 0.04, nearer) * reach;
    }
    o_color = vec4(vec3(1.0 - u_intensity * 0.55 * occluded * 0.25), 1.0);
}
)";

// Each pixel row gets a pseudo-random shift, new 60 times per unit of u_time, and keeps it only if
// its size reaches the threshold. fract wraps the samples round the edges, and green is read a
// little to the side to split the colours. Every second row is darkened: gl_FragCoord.y is 0.5,
// then 1.5, which halves to 0.25 and 0.75, and only the latter passes the step.
constexpr const char* kGlitchShader = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_color;
uniform float u_jitterThreshold;
uniform float u_jitterDisplacement;
uniform float u_jump;
uniform float u_jumpTime;
uniform float u_shake;
uniform float u_drift;
uniform float u_scan;
uniform float u_time;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    vec2 uv = v_uv;
    float jitter = Hash(vec2(floor(gl_FragCoord.y), floor(u_time * 60.0))) * 2.0 - 1.0;
    jitter *= step(u_jitterThreshold, abs(jitter)) * u_jitterDisplacement;
    uv.y = mix(uv.y, fract(uv.y + u_jumpTime), u_jump);
    uv.x = fract(uv.x + jitter + u_shake);
    vec4 color = texture(u_color, uv);
    color.g = texture(u_color, vec2(fract(uv.x + u_drift), uv.y)).g;
    color.rgb *= 1.0 - u_scan * step(0.5, fract(gl_FragCoord.y * 0.5));
    o_color = vec4(color.rgb, 1.0);
}
)";

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

PostEffects::~PostEffects() {
    if (vao_ && gl::glDeleteVertexArrays) gl::glDeleteVertexArrays(1, &vao_);
}

bool PostEffects::Init(std::string* error) {
    // GLSL wants #version ahead of any other code, so the shared body leaves it out and each
    // variant is put together here.
    const std::string perspective =
        std::string("#version 330 core\n#define ORTHO 0\n") + kOcclusionShader;
    const std::string orthographic =
        std::string("#version 330 core\n#define ORTHO 1\n") + kOcclusionShader;
    if (!occlusion_.Build("ambient occlusion", kVertexShader, perspective, error) ||
        !orthoOcclusion_.Build("ambient occlusion (orthographic)", kVertexShader, orthographic,
                               error) ||
        !glitch_.Build("analog glitch", kVertexShader, kGlitchShader, error))
        return false;
    gl::glGenVertexArrays(1, &vao_);
    return true;
}

AmbientOcclusion* PostEffects::OcclusionOf(const Camera& camera, int qualityLevel) {
    if (qualityLevel < 1) return nullptr;
    auto* occlusion = camera.GetComponent<AmbientOcclusion>();
    return occlusion && occlusion->enabled() && occlusion->intensity > 0.0f ? occlusion : nullptr;
}

AnalogGlitch* PostEffects::GlitchOf(const Camera& camera) {
    auto* glitch = camera.GetComponent<AnalogGlitch>();
    if (!glitch || !glitch->enabled()) return nullptr;
    // Each setting is clamped before the sum so that a negative one cannot cancel another: -0.5
    // and 0.3 count as 0.3.
    const float total = Clamp01(glitch->scanLineJitter) + Clamp01(glitch->verticalJump) +
                        Clamp01(glitch->horizontalShake) + Clamp01(glitch->colorDrift);
    return total > 0.0f ? glitch : nullptr;
}

void PostEffects::Advance(const AnalogGlitch* glitch, float deltaTime) {
    if (!glitch) return;
    // Whole turns make no difference to the shader, so the roll is wrapped below 1: a jump setting
    // of 1 with a deltaTime of 0.1 moves it from 0 to 1.13, kept as 0.13.
    jumpTime_ = std::fmod(jumpTime_ + deltaTime * Clamp01(glitch->verticalJump) * 11.3f, 1.0f);
}

// The caller must already have bound the target, program and texture. Depth writes come back on at
// the end, since clearing the depth buffer obeys that mask too; depth testing and culling stay
// off, so later drawing that wants them has to enable them.
void PostEffects::FullScreen() {
    gl::glDisable(GL_DEPTH_TEST);
    gl::glDepthMask(GL_FALSE);
    gl::glDisable(GL_CULL_FACE);
    gl::glBindVertexArray(vao_);
    gl::glDrawArrays(GL_TRIANGLES, 0, 3);
    gl::glBindVertexArray(0);
    gl::glDepthMask(GL_TRUE);
}

void PostEffects::Occlusion(const FrameBuffers& buffers, const Camera& camera,
                            const AmbientOcclusion& occlusion) {
    ShaderProgram& program = camera.orthographic ? orthoOcclusion_ : occlusion_;
    program.Use();
    gl::glBindFramebuffer(GL_FRAMEBUFFER, buffers.occlusion());
    gl::glViewport(0, 0, buffers.occlusionWidth(), buffers.occlusionHeight());
    gl::glDisable(GL_BLEND);
    gl::glActiveTexture(GL_TEXTURE0);
    gl::glBindTexture(GL_TEXTURE_2D, buffers.depth());
    gl::glUniform1i(program.Uniform("u_depth"), 0);
    // One pixel of the full-size buffers, not of the smaller target, to match the radius below,
    // which is in full-size pixels.
    gl::glUniform2f(program.Uniform("u_texel"), 1.0f / static_cast<float>(buffers.width()),
                    1.0f / static_cast<float>(buffers.height()));
    // A world radius of 0.3 in screen pixels at unit distance.
    const float height = static_cast<float>(buffers.height());
    // At 60 degrees this is 1.732, and a height of 1080 then gives a radius of about 281. The
    // shader divides that by the distance, so at 10 units it samples within 28 pixels; it clamps
    // the result to between 2 and 40.
    const float focal = 1.0f / std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float radius = camera.orthographic
                             ? 0.3f * height * 0.5f / std::max(camera.orthographicSize, 1e-3f)
                             : 0.3f * focal * height * 0.5f;
    // At intensity 1 with all four sample pairs occluded the shader writes 1 - 0.55 = 0.45, so
    // occlusion alone never reaches black.
    gl::glUniform1f(program.Uniform("u_intensity"), Clamp01(occlusion.intensity));
    gl::glUniform1f(program.Uniform("u_radius"), radius);
    const float near = camera.nearClipPlane, far = camera.farClipPlane;
    // The shader computes x + y * d from the depth value d. In perspective that runs from 1/near
    // at 0 to 1/far at 1: near 0.5 and far 100 give 2 - 1.99 d, so d = 0.5 is 1.005, a distance of
    // about 1. An orthographic buffer is linear in the distance itself.
    if (camera.orthographic)
        gl::glUniform2f(program.Uniform("u_depthMap"), near, far - near);
    else
        gl::glUniform2f(program.Uniform("u_depthMap"), 1.0f / near, 1.0f / far - 1.0f / near);
    FullScreen();
    gl::glViewport(0, 0, buffers.width(), buffers.height());
}

void PostEffects::Glitch(const FrameBuffers& buffers, const AnalogGlitch& glitch, float time) {
    glitch_.Use();
    gl::glBindFramebuffer(GL_FRAMEBUFFER, buffers.screenFlat());
    gl::glDisable(GL_BLEND);
    gl::glActiveTexture(GL_TEXTURE0);
    gl::glBindTexture(GL_TEXTURE_2D, buffers.sceneColor());
    gl::glUniform1i(glitch_.Uniform("u_color"), 0);
    const float jitter = Clamp01(glitch.scanLineJitter);
    const float shake = Clamp01(glitch.horizontalShake);
    const float drift = Clamp01(glitch.colorDrift);
    // Lies between -0.5 and 0.5, so a full shake moves the picture by at most a tenth of its width
    // either way.
    const float noise = std::fmod(std::fabs(std::sin(time * 9371.0f) * 43758.5453f), 1.0f) - 0.5f;
    // More jitter lowers the bar for a row to move: 0 gives 1, 0.5 gives 0.4, and from about 0.84
    // up the bar is 0 and all rows move.
    gl::glUniform1f(glitch_.Uniform("u_jitterThreshold"), Clamp01(1.0f - jitter * 1.2f));
    gl::glUniform1f(glitch_.Uniform("u_jitterDisplacement"),
                    jitter > 0.0f ? 0.002f + jitter * jitter * jitter * 0.05f : 0.0f);
    gl::glUniform1f(glitch_.Uniform("u_jump"), Clamp01(glitch.verticalJump));
    gl::glUniform1f(glitch_.Uniform("u_jumpTime"), jumpTime_);
    gl::glUniform1f(glitch_.Uniform("u_shake"), noise * shake * 0.2f);
    // One wrap of jumpTime_ is one full turn of the sine, so the drift does not leap when Advance
    // wraps it.
    gl::glUniform1f(glitch_.Uniform("u_drift"),
                    std::sin(jumpTime_ * 6.2831853f + time * 6.0f) * drift * 0.04f);
    gl::glUniform1f(glitch_.Uniform("u_scan"), 0.2f * std::max(jitter, drift));
    gl::glUniform1f(glitch_.Uniform("u_time"), time);
    FullScreen();
}

}  // namespace quill::platform
