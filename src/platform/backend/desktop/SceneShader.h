// The forward renderer's surface shader in variants: each is compiled for one set of lights
// (their kinds in order), fog mode and surface inputs, so that the software rasteriser runs
// straight-line code without loops or features a surface does not use.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/backend/desktop/ShaderProgram.h"

namespace quill::platform {

class SceneShader {
public:
    static constexpr int kMaxLights = 8;
    // The texture unit of the normal map; the occlusion has unit 1.
    static constexpr int kBumpUnit = 3;

    struct Key {
        bool lit = false;
        // One letter per light, in the order of the light uniforms: D, P or S.
        std::string lights;
        bool specular = false;
        // The one light that also shines on the surface, when `specular`; -1 for none.
        int shine = -1;
        int fog = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
        bool texture = false;
        // Lit and textured only: the normal map bends the surface's normal.
        bool bump = false;
        bool vertexColor = false;
        bool cutoff = false;
        // Cut away on the positive side of the material's clipping plane.
        bool clip = false;
        bool dither = true;
        // Darkened by the occlusion texture, which was worked out before the surfaces drew.
        bool occlusion = false;
        // The light whose shadow map darkens it, -1 for none; `softShadow` filters the map's
        // edge over a few taps.
        int shadow = -1;
        bool softShadow = false;

        std::string Name() const;
    };
    struct Locations {
        GLint model, viewProj, normalMatrix, texST, color, emission, cutoff, texture;
        GLint ambient, lightPosition, lightDirection, lightColor, lightSpot;
        GLint cameraPosition, fog, fogColor, occlusion, screenTexel, clipPlane, bump;
        GLint shadowMap, shadowMatrix, shadowTexel;
    };
    struct Variant {
        ShaderProgram program;
        Locations at{};
        // The camera pass whose uniforms it holds.
        int pass = -1;
        // Drawn with at least once: the driver compiles a shader's machine code on its first
        // draw.
        bool drawn = false;
    };

    // Compiled on first use; null when the driver refuses it (the reason in `error`).
    Variant* Get(const Key& key, std::string* error);
    void Clear() { variants_.clear(); }

    static std::string FragmentSource(const Key& key);
    static const char* VertexSource();
    // Writes nothing but depth, where the vertex shader puts it.
    static const char* DepthSource();

private:
    std::unordered_map<std::string, std::unique_ptr<Variant>> variants_;
};

}  // namespace quill::platform
