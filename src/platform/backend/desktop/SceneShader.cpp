/*
 * Turns a set of surface features into a linked GLSL program, built the first time it is asked for
 * and kept for later draws. Get reduces the key to a name and looks that up; on a miss,
 * FragmentSource puts preprocessor switches and one call per light around a shared fragment text,
 * and the result is linked with the one vertex shader that all variants use. Features are
 * therefore settled at compile time, and only values such as colours, light positions and matrices
 * travel as uniforms. The name, the switches and the shader text have to agree: a feature added to
 * one needs the others changed as well.
 */
#include "platform/backend/desktop/SceneShader.h"

#include <fmt/format.h>

namespace quill::platform {

namespace {

// Carries its own #version line, unlike the fragment text below, which gets one in FragmentSource.
// Texture coordinates are scaled by u_texST.xy, then shifted by .zw: (0.5, 0.5) with (2, 2, 0.25,
// 0) becomes (1.25, 1.0). Normals leave here unnormalised, since interpolation would shorten them
// anyway; the lit fragment code normalises per pixel.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_texST;
// Where the shadowed light sees the vertex; fragment variants without a shadow drop it.
uniform mat4 u_shadowMatrix;
out vec4 v_shadow;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
// The depth laid before the surfaces must be met exactly when they draw.
invariant gl_Position;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_shadow = u_shadowMatrix * world;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_texST.xy + u_texST.zw;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

// Light i: position, direction of travel, colour times intensity (w: 1 / range squared), and
// the cosines where a spot's cone fades out and where it is full.
constexpr const char* kFragmentShader = R"(
in vec3 v_world;
#if LIT
in vec3 v_normal;
#endif
#if TEXTURE
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
#if BUMP
uniform sampler2D u_bump;
#endif
#if VERTEX_COLOR
in vec4 v_color;
#endif
#if CUTOFF
uniform float u_cutoff;
#endif
#if CLIP
uniform vec4 u_clipPlane;
#endif
#if OCCLUSION
uniform sampler2D u_occlusion;
uniform vec2 u_screenTexel;
#endif
out vec4 o_color;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_cameraPosition;
#if FOG
// Linear: how clear the air is at a distance, as distance * x + y. Exponential: x is what
// exp2 takes per unit of distance; squared, what is squared before it.
uniform vec2 u_fog;
uniform vec3 u_fogColor;
#endif
#if LIT
uniform vec3 u_ambient;
uniform vec4 u_lightPosition[MAX_LIGHTS];
uniform vec4 u_lightDirection[MAX_LIGHTS];
uniform vec4 u_lightColor[MAX_LIGHTS];
uniform vec2 u_lightSpot[MAX_LIGHTS];
#if SHADOW
// The shadow map's texture coordinates and depth, before the division by w.
in vec4 v_shadow;
uniform sampler2DShadow u_shadowMap;
uniform vec2 u_shadowTexel;

float Visible() {
#if SHADOW == 2
    vec3 c = v_shadow.xyz / max(v_shadow.w, 1e-6);
    // Each tap already blends four texels; four of them half a texel apart soften the edge
    // over about three.
    vec2 t = u_shadowTexel * 0.75;
    return 0.25 * (texture(u_shadowMap, vec3(c.xy + vec2(-t.x, -t.y), c.z)) +
                   texture(u_shadowMap, vec3(c.xy + vec2(t.x, -t.y), c.z)) +
                   texture(u_shadowMap, vec3(c.xy + vec2(-t.x, t.y), c.z)) +
                   texture(u_shadowMap, vec3(c.xy + vec2(t.x, t.y), c.z)));
#else
    return textureProj(u_shadowMap, v_shadow);
#endif
}
#endif
vec3 g_normal;
vec3 g_view;
vec3 g_shine;

// `d` points to the light, `inverse` is 1 / |d|: the direction is never normalised on its own.
vec3 Shade(vec3 light, vec3 d, float inverse, float attenuation, bool shine) {
    float facing = max(dot(g_normal, d) * inverse, 0.0);
#if SPECULAR
    if (shine) {
        vec3 h = d * inverse + g_view;
        // The 40th power by squaring: pow() costs the software rasteriser a log and an exp.
        float s = max(dot(g_normal, h), 0.0) * inversesqrt(max(dot(h, h), 1e-12));
        float s8 = s * s;
        s8 *= s8;
        s8 *= s8;
        float s32 = s8 * s8;
        s32 *= s32;
        g_shine += light * (s32 * s8 * attenuation * 0.3 * sign(facing));
    }
#endif
    return light * (facing * attenuation);
}

vec3 Directional(int i, bool shine) {
    return Shade(u_lightColor[i].rgb, -u_lightDirection[i].xyz, 1.0, 1.0, shine);
}

vec3 Point(int i, float cone, float visible, bool shine) {
    vec3 d = u_lightPosition[i].xyz - v_world;
    float reach = max(dot(d, d), 1e-8);
    float inverse = inversesqrt(reach);
    float r2 = reach * u_lightColor[i].w;
    float edge = clamp(1.0 - r2 * r2, 0.0, 1.0);
    if (cone > 0.0)
        edge *= smoothstep(u_lightSpot[i].x, u_lightSpot[i].y,
                           -dot(d, u_lightDirection[i].xyz) * inverse);
    return Shade(u_lightColor[i].rgb, d, inverse, visible * edge * edge / (1.0 + 9.0 * r2),
                 shine);
}
#endif

void main() {
#if CLIP
    if (dot(u_clipPlane.xyz, v_world) + u_clipPlane.w > 0.0) discard;
#endif
    vec4 albedo = u_color;
#if TEXTURE
    albedo *= texture(u_texture, v_uv);
#endif
#if VERTEX_COLOR
    albedo *= v_color;
#endif
#if CUTOFF
    if (albedo.a < u_cutoff) discard;
#endif
    vec3 rgb = albedo.rgb;
    // One inverse square root gives both the view direction and the fog's distance.
    vec3 toCamera = u_cameraPosition - v_world;
    float toCamera2 = max(dot(toCamera, toCamera), 1e-12);
    float inverseDistance = inversesqrt(toCamera2);
#if LIT
    g_normal = normalize(v_normal);
    if (!gl_FrontFacing) g_normal = -g_normal;
#if BUMP
    // The surface's frame from how position and texture coordinates change across the screen:
    // no tangents stored with the meshes, and a quad of pixels shares the work.
    vec3 dpx = dFdx(v_world);
    vec3 dpy = dFdy(v_world);
    vec2 dux = dFdx(v_uv);
    vec2 duy = dFdy(v_uv);
    vec3 px = cross(g_normal, dpx);
    vec3 py = cross(dpy, g_normal);
    vec3 t = py * dux.x + px * duy.x;
    vec3 b = py * dux.y + px * duy.y;
    // Scaled by the frame's determinant, whose sign flips with a mirrored view.
    float frame = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-24)) * sign(dot(dpx, py));
    vec3 bent = texture(u_bump, v_uv).xyz * 2.0 - 1.0;
    g_normal = normalize((t * bent.x + b * bent.y) * frame + g_normal * bent.z);
#endif
    g_view = toCamera * inverseDistance;
    g_shine = vec3(0.0);
    vec3 diffuse = u_ambient;
LIGHT_CALLS
    rgb = rgb * diffuse + g_shine;
#endif
    rgb += u_emission;
#if FOG
    float distance = toCamera2 * inverseDistance;
#endif
#if FOG == 1
    float clear = distance * u_fog.x + u_fog.y;
#elif FOG == 2
    float clear = exp2(distance * u_fog.x);
#elif FOG == 3
    float k = distance * u_fog.x;
    float clear = exp2(-k * k);
#endif
#if FOG
    rgb = mix(u_fogColor, rgb, clamp(clear, 0.0, 1.0));
#endif
#if DITHER
    // Half a step of noise: dark gradients would otherwise show the steps of 8-bit colour.
    rgb += (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
#endif
#if OCCLUSION
    // As a darkening of the finished screen would, see-through surfaces included: they blend
    // over surfaces darkened alike.
    rgb *= texture(u_occlusion, gl_FragCoord.xy * u_screenTexel).rgb;
#endif
    o_color = vec4(rgb, albedo.a);
}
)";

}  // namespace

// The cache key, so whatever changes the generated program must show up in it, or two different
// surfaces would share one program. Values that cannot matter are flattened: an unlit key drops
// its lights and shadow index, and without specular the shine index becomes -1. Lights "DS" with
// specular, shine 0, fog 2, a texture and a hard shadow on light 1 give "lit:DS-s0/2t------/1h".
std::string SceneShader::Key::Name() const {
    return fmt::format("{}{}-{}{}/{}{}{}{}{}{}{}{}/{}{}", lit ? "lit:" : "unlit", lit ? lights : "",
                       specular ? 's' : '-', specular ? shine : -1, fog, texture ? 't' : '-',
                       bump ? 'n' : '-', vertexColor ? 'v' : '-', cutoff ? 'c' : '-',
                       dither ? 'd' : '-', occlusion ? 'o' : '-', clip ? 'p' : '-',
                       lit ? shadow : -1, softShadow ? 's' : 'h');
}

// For programs linked outside Get that must land on the same depth: invariant gl_Position only
// holds between programs that compute it by the same code from the same inputs.
const char* SceneShader::VertexSource() {
    return kVertexShader;
}

// An empty main is enough for a depth-only pass: the rasteriser supplies the depth, and vertex
// outputs that the fragment stage does not read are allowed.
const char* SceneShader::DepthSource() {
    return "#version 330 core\nvoid main() {}\n";
}

// Pure text generation: it touches neither OpenGL nor the cache.
std::string SceneShader::FragmentSource(const Key& key) {
    // Only a spot light inside the uniform arrays can own the shadow map. This one flag decides
    // both the SHADOW switch and the call to Visible(), which exists only when that switch is not
    // 0; deciding them separately could yield a shader that does not compile. The range checks
    // come before the lookup in the string.
    const bool shadowed =
        key.lit && key.shadow >= 0 && key.shadow < static_cast<int>(key.lights.size()) &&
        key.shadow < kMaxLights && key.lights[static_cast<std::size_t>(key.shadow)] == 'S';
    std::string calls;
    // A light's place in the string is also its index in the uniform arrays, so the caller must
    // fill both in the same order. Lights past kMaxLights are dropped, as the arrays end there.
    for (std::size_t i = 0; i < key.lights.size() && static_cast<int>(i) < kMaxLights; ++i) {
        const char kind = key.lights[i];
        // At most one light gets "true"; a shine of -1 matches none.
        const char* shine = static_cast<int>(i) == key.shine ? "true" : "false";
        // With lights "DPS", shine 0 and shadow 2 the calls are Directional(0, true), Point(1,
        // 0.0, 1.0, false) and Point(2, 1.0, Visible(), false). The 0.0 or 1.0 after the index
        // switches the cone test. Point's falloff reaches zero at the light's range; at half of
        // it, r2 is 0.25 and the factor is 0.9375 squared / 3.25, about 0.27.
        if (kind == 'D')
            calls += fmt::format("    diffuse += Directional({}, {});\n", i, shine);
        else
            calls += fmt::format(
                "    diffuse += Point({}, {}, {}, {});\n", i, kind == 'S' ? "1.0" : "0.0",
                shadowed && static_cast<int>(i) == key.shadow ? "Visible()" : "1.0", shine);
    }
    // The placeholder must stay in the shader text: without it, find returns npos and replace
    // throws.
    std::string body = kFragmentShader;
    body.replace(body.find("LIGHT_CALLS"), std::string("LIGHT_CALLS").size(), calls);
    // The body goes in as an argument, not as part of the format string, so fmt leaves its braces
    // alone. #version has to come first, and each switch is defined even when 0 because the body
    // tests it with #if. Bump needs both other features: it reads v_uv, declared only with a
    // texture, and bends g_normal, declared only when lit.
    return fmt::format(
        "#version 330 core\n#define MAX_LIGHTS {}\n#define LIT {}\n#define SPECULAR {}\n"
        "#define FOG {}\n#define TEXTURE {}\n#define VERTEX_COLOR {}\n#define CUTOFF {}\n"
        "#define DITHER {}\n#define OCCLUSION {}\n#define CLIP {}\n#define BUMP {}\n"
        "#define SHADOW {}\n{}",
        kMaxLights, key.lit ? 1 : 0, key.lit && key.specular ? 1 : 0, key.fog, key.texture ? 1 : 0,
        key.vertexColor ? 1 : 0, key.cutoff ? 1 : 0, key.dither ? 1 : 0, key.occlusion ? 1 : 0,
        key.clip ? 1 : 0, key.lit && key.texture && key.bump ? 1 : 0,
        shadowed ? (key.softShadow ? 2 : 1) : 0, body);
}

// The returned variant stays owned by the cache; null means this key could not be built.
SceneShader::Variant* SceneShader::Get(const Key& key, std::string* error) {
    const std::string name = key.Name();
    auto it = variants_.find(name);
    // May return null, for a key that failed before; `error` is then left as it was.
    if (it != variants_.end()) return it->second.get();
    auto variant = std::make_unique<Variant>();
    // The failure is remembered as a null entry, so a broken variant costs one build attempt
    // rather than one per draw.
    if (!variant->program.Build("scene " + name, kVertexShader, FragmentSource(key), error)) {
        variants_.emplace(name, nullptr);
        return nullptr;
    }
    ShaderProgram& p = variant->program;
    // Filled by position, so the order must follow the fields of `at`; swapping two names would
    // still compile and send values to the wrong uniform. Many variants lack some of these: OpenGL
    // reports location -1 for a uniform that was compiled out and ignores writes to it.
    variant->at = {
        p.Uniform("u_model"),         p.Uniform("u_viewProj"),       p.Uniform("u_normalMatrix"),
        p.Uniform("u_texST"),         p.Uniform("u_color"),          p.Uniform("u_emission"),
        p.Uniform("u_cutoff"),        p.Uniform("u_texture"),        p.Uniform("u_ambient"),
        p.Uniform("u_lightPosition"), p.Uniform("u_lightDirection"), p.Uniform("u_lightColor"),
        p.Uniform("u_lightSpot"),     p.Uniform("u_cameraPosition"), p.Uniform("u_fog"),
        p.Uniform("u_fogColor"),      p.Uniform("u_occlusion"),      p.Uniform("u_screenTexel"),
        p.Uniform("u_clipPlane"),     p.Uniform("u_bump"),           p.Uniform("u_shadowMap"),
        p.Uniform("u_shadowMatrix"),  p.Uniform("u_shadowTexel")};
    // Taken before the move empties `variant`. The object itself stays put on the heap, so the
    // pointer remains good while more variants are added.
    Variant* raw = variant.get();
    variants_.emplace(name, std::move(variant));
    return raw;
}

}  // namespace quill::platform
