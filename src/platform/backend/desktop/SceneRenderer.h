// Draws what a camera sees of the scene: lit primitives, sprites, lines and 3D text; opaque
// geometry front to back, then transparent back to front; per-pixel light, ambient and fog.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/GlFunctions.h"
#include "platform/backend/desktop/SceneShader.h"
#include "platform/backend/desktop/SceneVertex.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"

namespace quill::platform {

class Camera;
class FontLibrary;
class GlyphAtlas;
class Light;
class LineRenderer;
class Material;
class Renderer;
class Scene;
class SpriteRenderer;
class TextMesh;
class TextureCache;
class GlTexture;

class SceneRenderer {
public:
    // Pixel lights drawn at once on each quality level: the low level pays for fewer.
    static constexpr int kMaxLights = 8;
    static constexpr int kLowQualityLights = 3;
    // One spot light's shadow, at the default level only: a map the software rasteriser fills
    // in well under a millisecond.
    static constexpr int kShadowMapSize = 512;
    static constexpr int kDustMotes = 48;

    SceneRenderer(TextureCache& textures, GlyphAtlas& atlas, FontLibrary& fonts)
        : textures_(textures), atlas_(atlas), fonts_(fonts) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The occlusion a camera's surfaces darken themselves by. `compute` works it out from the
    // opaque depth laid before them, binds the camera's framebuffer again and returns the
    // texture; `width` × `height` is the screen it covers.
    struct Occlusion {
        std::function<GLuint()> compute;
        int width = 0, height = 0;
    };

    bool Init(std::string* error);
    // The renderers and lights of the active objects, once a frame before the cameras draw.
    void Gather(const Scene* scene);
    // How much of the surfaces' detail a view shows. `surround`: the world around the focus
    // area, drawn at a fraction of the resolution, stretched and dimmed: normal maps and soft
    // shadow edges would be lost in it, so it is drawn without them.
    enum class Detail { full, surround };
    // The camera's view into the bound framebuffer, which the caller has cleared.
    void Draw(const Camera& camera, int qualityLevel, const Occlusion* occlusion = nullptr,
              Detail detail = Detail::full);
    // Has the driver compile the lit variants the same view would need on another quality
    // level (darkened by `occlusion` there, if not 0), drawing nothing: switching levels then
    // costs no frame. Cheap once they are.
    void Warm(const Camera& camera, int qualityLevel, GLuint occlusion);

    int drawCalls() const { return drawCalls_; }

private:
    enum class Kind { mesh, sprite, line, text };
    struct Item {
        Kind kind = Kind::mesh;
        Renderer* renderer = nullptr;
        const Material* material = nullptr;
        int queue = 0;
        float distance = 0.0f;
        bool blended = false;
        int part = -1;  // the mesh file's part, or -1 for a primitive
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    // A mesh file on the GPU, with the materials its parts carry in the file (used where the
    // renderer gives none for the part's slot).
    struct GpuAsset {
        GpuMesh gpu;
        std::shared_ptr<const MeshAsset> mesh;
        std::vector<std::unique_ptr<Material>> materials;
    };
    // A light the camera's pass may use, packed as the light uniforms take it.
    struct PassLight {
        char kind = 'P';
        Vector3 at;
        float range = 0.0f;
        float strength = 0.0f;
        float position[4], direction[4], color[4], spot[2];
        bool shadowed = false;
        // A spot light's cone, as a view frustum: what lies outside it gets nothing.
        bool coned = false;
        Frustum cone;
    };
    // What every variant needs to know of the camera pass it draws in; the lights are those
    // of the surface being drawn.
    struct Pass {
        int number = 0;
        Matrix4x4 viewProj;
        Vector3 eye;
        std::string lights;
        // The brightest of `lights`, the only one whose highlight is drawn.
        int shine = -1;
        int fog = 0;
        float fogTerms[2] = {};
        bool specular = false;
        // Above Low: normal maps bend the lit surfaces' normals and surfaces sample trilinear.
        bool fine = false;
        float position[SceneShader::kMaxLights * 4] = {};
        float direction[SceneShader::kMaxLights * 4] = {};
        float color[SceneShader::kMaxLights * 4] = {};
        float spot[SceneShader::kMaxLights * 2] = {};
        GLuint occlusion = 0;
        float screenTexel[2] = {};
        // Index into `lights` of the light the shadow map belongs to, -1 for none.
        int shadow = -1;
        bool softShadow = false;
        Matrix4x4 shadowMatrix;
    };
    // The spot light whose shadow this pass draws.
    struct ShadowCaster {
        const Light* light = nullptr;
        Matrix4x4 viewProj;
    };
    // The shadow map as last drawn: the cameras of one frame share it.
    struct ShadowDrawn {
        const Light* light = nullptr;
        Matrix4x4 viewProj;
        bool valid = false;
    };

    // `inCanvas`: under a canvas, whose lines the UI pass draws.
    void Collect(const class Transform* transform, bool inCanvas = false);
    void SetupLights(const Camera& camera, int qualityLevel);
    void SetupFog();
    void BeginPass(const Camera& camera, int qualityLevel, Detail detail = Detail::full);
    // The pass's lights that reach into `bounds`, into the light uniforms' arrays.
    void SelectLights(const Bounds& bounds);
    void AddItems(const Camera& camera);
    // The depth of the opaque meshes alone, for the occlusion to be worked out from.
    void DrawDepth();
    // The first spot light that casts shadows, when the level pays for them.
    void ChooseShadowLight(int qualityLevel);
    bool MakeShadowMap();
    // The depth of the opaque meshes the light reaches, as seen from it; leaves the caller's
    // framebuffer and viewport bound again.
    void DrawShadowMap();
    // Camera-facing specks in the beams of the spot lights that ask for them, added to the
    // picture after everything else.
    void DrawDustMotes(const Camera& camera);
    void DrawItem(const Item& item, const Camera& camera);
    void DrawMesh(const Item& item);
    void DrawSprite(SpriteRenderer& sprite, const Material* material);
    void DrawLine(LineRenderer& line, const Camera& camera, const Material* material);
    void DrawText(TextMesh& text);
    // Picks and binds the variant for this surface and sets its material uniforms; false when
    // no variant could be built.
    bool Surface(const Material* material, Color tint, const GlTexture* texture, bool lit,
                 bool vertexColor = false);
    SceneShader::Key KeyFor(const Material* material, const GlTexture* texture, bool lit,
                            bool vertexColor, const GlTexture* bump = nullptr) const;
    // The material's normal map when this pass draws them; null otherwise.
    const GlTexture* BumpFor(const Material* material);
    void Model(const Matrix4x4& model);
    GpuAsset& Upload(const std::shared_ptr<const MeshAsset>& mesh);
    void ReleaseUnusedMeshes();
    // Binds the item's geometry and draws its triangles (all of a primitive, or its part).
    void DrawGeometry(const Item& item);
    void Stream(const std::vector<SceneVertex>& vertices);

    TextureCache& textures_;
    GlyphAtlas& atlas_;
    FontLibrary& fonts_;
    SceneShader shaders_;
    ShaderProgram depth_;
    SceneShader::Variant* current_ = nullptr;
    Pass pass_;
    std::array<GpuMesh, 6> meshes_{};
    std::map<const MeshAsset*, GpuAsset> assets_;
    GLuint streamVao_ = 0, streamVbo_ = 0;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<PassLight> cameraLights_;
    std::vector<Item> items_;
    std::vector<SceneVertex> scratch_;
    int drawCalls_ = 0;
    ShadowCaster shadowCaster_;
    ShadowDrawn shadowDrawn_;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    bool shadowMapFailed_ = false;
};

}  // namespace quill::platform
