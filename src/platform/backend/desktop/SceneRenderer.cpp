/*
 * Draws a gathered scene through OpenGL, once for each camera pass. Gather walks the scene and
 * keeps raw pointers to its live renderers and lights, so it must run before Draw or Warm, and
 * those objects must outlive the passes that follow. Either call starts with BeginPass, which
 * fills pass_ with the camera, fog, shadow light and light list, and sorts the visible renderers
 * into items_. A mesh item then goes through SelectLights, Surface, Model and DrawGeometry in that
 * order, because the shader variant depends on the lights picked just before. current_ names the
 * bound variant, and code that binds another program must set it to null.
 */
#include "platform/backend/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/glm.hpp>

#include "platform/backend/desktop/FontLibrary.h"
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/PrimitiveMesh.h"
#include "platform/backend/desktop/TextGeometry.h"
#include "platform/backend/desktop/TextureCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace quill::platform {

namespace {

// Stands in wherever a renderer has no material. It is static, so an item can keep its address for
// the whole pass.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

// Records the attributes into the bound vertex array, taking their data from the buffer bound to
// GL_ARRAY_BUFFER. Both must therefore be bound before the call. Locations 0 to 3 are the contract
// with the vertex shaders.
void VertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
    gl::glEnableVertexAttribArray(0);
    // With a buffer bound, GL reads the last argument as a byte offset into it, which is why an
    // offset is cast to a pointer.
    gl::glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SceneVertex, position)));
    gl::glEnableVertexAttribArray(1);
    gl::glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
    gl::glEnableVertexAttribArray(2);
    gl::glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
    gl::glEnableVertexAttribArray(3);
    // GL_TRUE normalizes the bytes, so a channel of 255 reaches the shader as 1.0.
    gl::glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(SceneVertex, color)));
}

// Copies the sixteen floats in storage order, so the two types must agree on layout. glm is
// column-major, the same order the uploads with GL_FALSE for transpose expect.
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 out;
    std::memcpy(&out[0][0], &m.m00, sizeof(float) * 16);
    return out;
}

// Decides the blended half of the item sort and who is left out of the shadow map. An alpha of
// 254/255, about 0.996, already counts as see-through, and so does a full alpha in queue 3000.
bool Transparent(const Material& material) {
    return material.renderQueue >= 2500 || material.color.a < 0.999f;
}

// The normal is a constant because sprites, ribbons, text and dust are drawn unlit.
SceneVertex Vertex(Vector3 position, Vector2 uv, Color32 color = {255, 255, 255, 255}) {
    SceneVertex v;
    v.position = position;
    v.normal = Vector3::back;
    v.uv = uv;
    v.color = color;
    return v;
}

// The corners must go round the quad in order: the triangles a-b-c and a-c-d share the diagonal
// from a to c, and swapping two neighbours would fold the shape.
void AddQuad(std::vector<SceneVertex>& out, const SceneVertex& a, const SceneVertex& b,
             const SceneVertex& c, const SceneVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

// The entry points are pointers that stay null until GL is loaded, so a renderer that never had a
// context has nothing to delete. Otherwise the context must still be current here.
SceneRenderer::~SceneRenderer() {
    if (!gl::glDeleteBuffers) return;
    for (GpuMesh& mesh : meshes_) {
        if (mesh.vao) gl::glDeleteVertexArrays(1, &mesh.vao);
        if (mesh.vbo) gl::glDeleteBuffers(1, &mesh.vbo);
        if (mesh.ebo) gl::glDeleteBuffers(1, &mesh.ebo);
    }
    for (auto& [key, asset] : assets_) {
        gl::glDeleteVertexArrays(1, &asset.gpu.vao);
        gl::glDeleteBuffers(1, &asset.gpu.vbo);
        gl::glDeleteBuffers(1, &asset.gpu.ebo);
    }
    if (streamVao_) gl::glDeleteVertexArrays(1, &streamVao_);
    if (streamVbo_) gl::glDeleteBuffers(1, &streamVbo_);
    if (shadowFbo_) gl::glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) gl::glDeleteTextures(1, &shadowMap_);
}

// Builds the shaders first and returns false before making a buffer if either fails. The unit
// primitives are then uploaded once, each at the index of its PrimitiveType value, which is how
// DrawGeometry finds them.
bool SceneRenderer::Init(std::string* error) {
    // The plainest variant proves that the driver takes the shader at all.
    if (!shaders_.Get({}, error)) return false;
    if (!depth_.Build("scene depth", SceneShader::VertexSource(), SceneShader::DepthSource(),
                      error))
        return false;
    for (int type = 0; type < static_cast<int>(meshes_.size()); ++type) {
        const PrimitiveMesh data = PrimitiveMesh::Build(static_cast<PrimitiveType>(type));
        GpuMesh& mesh = meshes_[static_cast<std::size_t>(type)];
        gl::glGenVertexArrays(1, &mesh.vao);
        // Bound before the buffers because the vertex array itself records the element buffer
        // binding and the attribute layout made below.
        gl::glBindVertexArray(mesh.vao);
        gl::glGenBuffers(1, &mesh.vbo);
        gl::glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        gl::glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.vertices.size() * sizeof(SceneVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
        gl::glGenBuffers(1, &mesh.ebo);
        gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
        VertexLayout();
        mesh.count = static_cast<GLsizei>(data.indices.size());
    }
    // The streaming array has no index buffer. Its attributes refer to the buffer's name, so they
    // stay right when Stream replaces the contents.
    gl::glGenVertexArrays(1, &streamVao_);
    gl::glBindVertexArray(streamVao_);
    gl::glGenBuffers(1, &streamVbo_);
    gl::glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    VertexLayout();
    // Unbound so that a later element buffer binding cannot change this array.
    gl::glBindVertexArray(0);
    return true;
}

// Rebuilds the lists for a new frame. A null scene leaves both empty, and later passes then find
// nothing to draw. It may delete GL objects, so the context must be current.
void SceneRenderer::Gather(const Scene* scene) {
    // A new frame: lights and casters may have moved.
    shadowDrawn_.valid = false;
    renderers_.clear();
    lights_.clear();
    // Done before the null check, so the meshes of a scene that has gone are freed even when no
    // other follows it.
    ReleaseUnusedMeshes();
    if (!scene) return;
    for (const Transform* root : scene->roots()) Collect(root);
}

// Walks depth first, parents before children, and the lists keep that order. It decides ties in
// the later stable sorts and which spot light gets the shadow map.
void SceneRenderer::Collect(const Transform* transform, bool inCanvas) {
    const GameObject* object = transform->gameObject();
    // Returning here skips the children too, so an inactive object takes its whole subtree out.
    if (!object->activeInHierarchy()) return;
    // The flag is passed by value: it holds for everything below the canvas but does not leak to
    // the canvas's siblings.
    if (const RectTransform* rect = RectTransform::Of(transform); rect && rect->parts().canvas)
        inCanvas = true;
    for (const auto& component : object->components()) {
        Component* c = component.get();
        if (auto* renderer = dynamic_cast<Renderer*>(c)) {
            // Lines below a canvas are left out of the 3D passes; other renderers there are still
            // collected.
            if (inCanvas && dynamic_cast<LineRenderer*>(renderer)) continue;
            if (renderer->enabled()) renderers_.push_back(renderer);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            // A light without intensity would add nothing yet could take one of the few slots
            // SetupLights hands out.
            if (light->enabled() && light->intensity > 0.0f) lights_.push_back(light);
        }
    }
    for (const Transform* child : transform->children()) Collect(child, inCanvas);
}

// Chooses the lights this camera may use and packs them in the form the shader uniforms take.
// ChooseShadowLight must have run, since the shadowed flag is found by comparing with
// shadowCaster_.
void SceneRenderer::SetupLights(const Camera& camera, int qualityLevel) {
    const Frustum view = camera.frustum();
    const Vector3 eye = camera.transform()->position();
    struct Chosen {
        Light* light;
        // For a point or spot light, the distance from the eye to the edge of its reach: a light
        // 12 units away with a range of 10 ranks 2. Lower ranks are kept first.
        float rank;
    };
    std::vector<Chosen> chosen;
    for (Light* light : lights_) {
        if (light->lightType == LightType::directional) {
            chosen.push_back({light, -1.0f});
            continue;
        }
        const Vector3 at = light->transform()->position();
        // Tests the cube around the light's sphere, twice the range on a side. A light whose reach
        // misses the view cannot brighten anything seen in it.
        if (!view.Intersects(Bounds(at, Vector3::one * (light->range * 2.0f)))) continue;
        chosen.push_back({light, (at - eye).magnitude() - light->range});
    }
    // Stable, so lights of equal rank keep their scene order and do not trade places at the limit
    // from one frame to the next.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Chosen& a, const Chosen& b) { return a.rank < b.rank; });
    const int limit = qualityLevel >= 1 ? kMaxLights : kLowQualityLights;
    const int count = std::min(static_cast<int>(chosen.size()), limit);
    cameraLights_.clear();
    for (int i = 0; i < count; ++i) {
        const Light& light = *chosen[static_cast<std::size_t>(i)].light;
        PassLight& out = cameraLights_.emplace_back();
        out.kind = light.lightType == LightType::directional ? 'D'
                   : light.lightType == LightType::point     ? 'P'
                                                             : 'S';
        out.at = light.transform()->position();
        // Keeps the inverse square below finite for a range of zero: 0.001 gives a million.
        out.range = std::max(light.range, 1e-3f);
        // Intensity times the strongest colour channel. SelectLights compares it to find the one
        // light that makes the highlight.
        out.strength = light.intensity * std::max({light.color.r, light.color.g, light.color.b});
        const Vector3 forward = light.transform()->forward().normalized();
        // Each row fills one vec4. The fourth float is 1 for the position, 0 for the direction and
        // the inverse squared range for the colour, so a range of 10 stores 0.01.
        const float values[3][4] = {
            {out.at.x, out.at.y, out.at.z, 1.0f},
            {forward.x, forward.y, forward.z, 0.0f},
            {light.color.r * light.intensity, light.color.g * light.intensity,
             light.color.b * light.intensity, 1.0f / (out.range * out.range)}};
        std::memcpy(out.position, values[0], sizeof(values[0]));
        std::memcpy(out.direction, values[1], sizeof(values[1]));
        std::memcpy(out.color, values[2], sizeof(values[2]));
        // Half the cone in radians; the clamp keeps it under a right angle. A spot angle of 60
        // gives 30 degrees, about 0.524.
        const float half = std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
        // Outer edge first, then the inner edge at three quarters of the half angle. For a 60
        // degree spot these are cos 30, 0.866, and cos 22.5, 0.924.
        out.spot[0] = std::cos(half);
        out.spot[1] = std::cos(half * 0.75f);
        out.shadowed = &light == shadowCaster_.light;
        // With the two extra degrees, the widest cone tested is 172 degrees. A projection nearing
        // 180 degenerates, so wider spots are culled by range alone.
        if (out.kind == 'S' && light.spotAngle <= 170.0f) {
            // The cone a little wider than the light's angle, as the fragments see it.
            const Transform* at = light.transform();
            out.coned = true;
            out.cone =
                Frustum::FromMatrix(Matrix4x4::Perspective(std::max(light.spotAngle, 1.0f) + 2.0f,
                                                           1.0f, 0.01f, out.range) *
                                    Matrix4x4::Rotate(Quaternion::Inverse(at->rotation())) *
                                    Matrix4x4::Translate(-at->position()));
        }
    }
    // By kind, so that the lights of any object name one of few shader variants.
    std::stable_sort(
        cameraLights_.begin(), cameraLights_.end(), [](const PassLight& a, const PassLight& b) {
            // Ranks directional, point and spot as 0, 1 and 2. Lights chosen as S, D, P, D end up
            // as D, D, P, S, and being stable the sort keeps nearer lights first within a kind.
            const auto order = [](char kind) { return kind == 'D' ? 0 : kind == 'P' ? 1 : 2; };
            return order(a.kind) < order(b.kind);
        });
}

// Narrows the camera's lights to those that can reach one object's bounds. It writes their kinds
// into pass_.lights, as in "DPS", with the uniform arrays packed in the same order. KeyFor and
// Surface read the result, so call it first for every lit object.
void SceneRenderer::SelectLights(const Bounds& bounds) {
    pass_.lights.clear();
    pass_.shine = -1;
    pass_.shadow = -1;
    float brightest = 0.0f;
    const Vector3 lo = bounds.min(), hi = bounds.max();
    for (const PassLight& light : cameraLights_) {
        if (light.kind != 'D') {
            // A point or spot light gives nothing at its range or beyond.
            const Vector3 nearest = Vector3::Min(Vector3::Max(light.at, lo), hi);
            // The light's position clamped to the box is the box's nearest point. A light at x = 5
            // and a box from -1 to 1 are 4 apart, so a range of 4 is skipped: 16 >= 16.
            if ((nearest - light.at).sqrMagnitude() >= light.range * light.range) continue;
            if (light.coned && !light.cone.Intersects(bounds)) continue;
        }
        const int i = static_cast<int>(pass_.lights.size());
        pass_.lights += light.kind;
        // Shadow and shine are positions in this object's own list, not in cameraLights_, because
        // lights skipped above shift the numbering.
        if (light.shadowed) pass_.shadow = i;
        // The comparison is strict and starts from zero, so the first of two equal lights wins and
        // a black light never takes the highlight. With none, shine stays -1.
        if (light.strength > brightest) {
            brightest = light.strength;
            pass_.shine = i;
        }
        // Four floats a light here and two for the spot terms: the third light starts at float 8
        // in the first three arrays and at float 4 in spot.
        std::memcpy(pass_.position + i * 4, light.position, sizeof(light.position));
        std::memcpy(pass_.direction + i * 4, light.direction, sizeof(light.direction));
        std::memcpy(pass_.color + i * 4, light.color, sizeof(light.color));
        std::memcpy(pass_.spot + i * 2, light.spot, sizeof(light.spot));
    }
}

// Reduces the fog settings to a mode and one or two constants. The mode becomes part of the shader
// key, and Surface sends the constants once per variant and pass.
void SceneRenderer::SetupFog() {
    pass_.fog = 0;
    if (!RenderSettings::fog) return;
    constexpr float kLog2e = 1.44269504f;
    switch (RenderSettings::fogMode) {
        case FogMode::linear: {
            const float start = RenderSettings::fogStartDistance;
            const float end = RenderSettings::fogEndDistance;
            // The terms make distance * terms[0] + terms[1] run from 1 at the start to 0 at the
            // end. From 10 to 50 the scale is 0.025 and the terms are -0.025 and 1.25. The floor
            // avoids dividing by zero when both distances are equal.
            const float scale = 1.0f / std::max(end - start, 1e-4f);
            pass_.fog = 1;
            pass_.fogTerms[0] = -scale;
            pass_.fogTerms[1] = end * scale;
            return;
        }
        case FogMode::exponential:
            pass_.fog = 2;
            // Turns the base e falloff into a power of two: e^(-density * d) equals 2^(term * d).
            // A density of 0.1 gives about -0.144.
            pass_.fogTerms[0] = -RenderSettings::fogDensity * kLog2e;
            return;
        case FogMode::exponentialSquared:
            pass_.fog = 3;
            // The term is squared together with the distance, so the conversion factor enters as
            // its root, about 1.2011. A density of 0.1 gives 0.1201.
            pass_.fogTerms[0] = RenderSettings::fogDensity * std::sqrt(kLog2e);
            return;
    }
}

// Turns the visible renderers into draw items, one for each material slot or mesh part. It also
// uploads mesh files on first sight, which DrawGeometry relies on.
void SceneRenderer::AddItems(const Camera& camera) {
    items_.clear();
    const Frustum view = camera.frustum();
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    for (Renderer* renderer : renderers_) {
        const Bounds bounds = renderer->bounds();
        if (!view.Intersects(bounds)) continue;
        Item item;
        item.renderer = renderer;
        // An orthographic view sees everything from the same side: what lies nearer along the
        // view is in front, however far to the side (sprites on a flat board).
        item.distance = camera.orthographic ? Vector3::Dot(bounds.center - eye, forward)
                                            : (bounds.center - eye).magnitude();
        const auto shared = renderer->sharedMaterials();
        // Null when there is no first material. Sprites and lines pass that on, and Surface falls
        // back to the default; mesh items below are given a real material instead.
        const Material* first = shared.empty() || !shared.front() ? nullptr : shared.front().get();
        if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) {
            item.kind = Kind::mesh;
            if (mesh->meshAsset()) {
                // A part per material of the file; a slot the renderer fills overrides it.
                GpuAsset& asset = Upload(mesh->meshAsset());
                // Item i draws part i with the renderer's slot i if that is filled, otherwise with
                // the material made from the part's own colour. The one Item is reused, since
                // push_back copies it.
                for (std::size_t i = 0; i < asset.mesh->parts.size(); ++i) {
                    const Material* material =
                        i < shared.size() && shared[i] ? shared[i].get() : asset.materials[i].get();
                    item.material = material;
                    // A part number of zero or more tells DrawGeometry to draw from the uploaded
                    // file rather than from a unit primitive.
                    item.part = static_cast<int>(i);
                    item.queue = material->renderQueue;
                    item.blended = Transparent(*material);
                    items_.push_back(item);
                }
                continue;
            }
            // Every slot draws the mesh again, as extra materials do on a one-part mesh.
            for (std::size_t i = 0; i < std::max<std::size_t>(shared.size(), 1); ++i) {
                const Material* material =
                    i < shared.size() && shared[i] ? shared[i].get() : &DefaultMaterial();
                item.material = material;
                item.queue = material->renderQueue;
                item.blended = Transparent(*material);
                items_.push_back(item);
            }
            continue;
        }
        if (dynamic_cast<SpriteRenderer*>(renderer)) {
            item.kind = Kind::sprite;
        } else if (auto* line = dynamic_cast<LineRenderer*>(renderer)) {
            item.kind = Kind::line;
            // Unlike sprites and text, a line can be opaque. It blends only if its own colour or
            // its material is see-through.
            item.blended = line->color.a < 0.999f || (first && Transparent(*first));
        } else if (dynamic_cast<TextMesh*>(renderer)) {
            item.kind = Kind::text;
        } else {
            // A renderer of some other kind gives no item, so DrawItem needs no default case.
            continue;
        }
        item.material = first;
        // Blended flat things are lifted to at least the transparent queue. A material may move
        // them later than that, but not earlier.
        item.queue = first ? std::max(first->renderQueue, Material::kTransparentQueue)
                           : Material::kTransparentQueue;
        if (item.kind != Kind::line) item.blended = true;
        // Undoes the lift for an opaque line, which sorts by its material's own queue among the
        // solid surfaces.
        if (item.kind == Kind::line && !item.blended)
            item.queue = first ? first->renderQueue : Material::kGeometryQueue;
        items_.push_back(item);
    }
    // Opaque surfaces nearest first, so that hidden pixels are not shaded; see-through ones
    // furthest first, so that they blend over what is behind them.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Blended is compared before the queue, so every surface that writes depth is drawn before
        // the first one that does not.
        if (a.blended != b.blended) return !a.blended;
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.blended ? a.distance > b.distance : a.distance < b.distance;
    });
}

// Prepares all the state of one pass; Draw and Warm share it so that both arrive at the same
// shader keys. The order matters: the shadow light must be known before SetupLights marks it.
void SceneRenderer::BeginPass(const Camera& camera, int qualityLevel, Detail detail) {
    // A new number makes Surface send the per-pass uniforms again to each variant it meets.
    ++pass_.number;
    pass_.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    pass_.eye = camera.transform()->position();
    pass_.specular = qualityLevel >= 1;
    pass_.fine = qualityLevel >= 1 && detail == Detail::full;
    SetupFog();
    // Other code may have bound its own program since the last pass, so the first Surface call has
    // to bind again.
    current_ = nullptr;
    ChooseShadowLight(qualityLevel);
    // Must follow ChooseShadowLight, which sets the flag from the light.
    if (detail == Detail::surround) pass_.softShadow = false;
    SetupLights(camera, qualityLevel);
    AddItems(camera);
}

// Makes the driver finish the mesh shaders this view needs before they are first drawn for real.
// It draws one empty triangle with each variant not used yet. The occlusion texture is passed in
// because its presence is part of the shader key.
void SceneRenderer::Warm(const Camera& camera, int qualityLevel, GLuint occlusion) {
    BeginPass(camera, qualityLevel);
    pass_.occlusion = occlusion;
    gl::glEnable(GL_DEPTH_TEST);
    gl::glDepthFunc(GL_LEQUAL);
    gl::glEnable(GL_CULL_FACE);
    if (occlusion) {
        gl::glActiveTexture(GL_TEXTURE1);
        gl::glBindTexture(GL_TEXTURE_2D, occlusion);
    }
    if (shadowCaster_.light) {
        gl::glActiveTexture(GL_TEXTURE2);
        gl::glBindTexture(GL_TEXTURE_2D, shadowMap_);
    }
    gl::glActiveTexture(GL_TEXTURE0);
    // One point, three times: a triangle with no pixels.
    const std::vector<SceneVertex> nothing(3, Vertex(pass_.eye, {0, 0}));
    // Saved and put back below, so these empty draws do not show in the count.
    const int drawn = drawCalls_;
    for (const Item& item : items_) {
        if (item.kind != Kind::mesh) continue;
        const auto& renderer = static_cast<MeshRenderer&>(*item.renderer);
        // Fills the light list that KeyFor reads on the next lines; without it the key would
        // describe the previous object's lights.
        SelectLights(renderer.bounds());
        // The same lookup as in DrawMesh. A different answer would warm a variant the real draw
        // never asks for.
        const GlTexture* texture = textures_.GetSurface(item.material->texture, pass_.fine);
        std::string error;
        SceneShader::Variant* variant = shaders_.Get(
            KeyFor(item.material, texture, true, false, BumpFor(item.material)), &error);
        // Surface marks a variant as drawn, so items that share one cost a single triangle between
        // them.
        if (!variant || variant->drawn) continue;
        // The driver's machine code also depends on the blending and depth writes.
        if (item.blended) {
            gl::glEnable(GL_BLEND);
            gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
        } else {
            gl::glDisable(GL_BLEND);
        }
        gl::glDepthMask(item.blended ? GL_FALSE : GL_TRUE);
        if (!Surface(item.material, Color::white, texture, true)) continue;
        Model(Matrix4x4::identity);
        Stream(nothing);
    }
    drawCalls_ = drawn;
    // Only the caller owns this texture, so its name is not kept past the call.
    pass_.occlusion = 0;
    gl::glDepthMask(GL_TRUE);
    gl::glDisable(GL_BLEND);
    gl::glDisable(GL_CULL_FACE);
    gl::glBindVertexArray(0);
}

// Draws one camera's view into the bound framebuffer. The steps run in a fixed order: shadow map
// if stale, depth and occlusion if asked for, solid items, blended items, then dust. The draw
// count starts at zero and includes the shadow and depth draws.
void SceneRenderer::Draw(const Camera& camera, int qualityLevel, const Occlusion* occlusion,
                         Detail detail) {
    drawCalls_ = 0;
    BeginPass(camera, qualityLevel, detail);
    if (shadowCaster_.light) {
        // Several cameras can share one shadow map within a frame. It is drawn again only after a
        // new Gather, or when the light or its matrix differs from what was last drawn.
        if (!shadowDrawn_.valid || shadowDrawn_.light != shadowCaster_.light ||
            std::memcmp(&shadowDrawn_.viewProj, &shadowCaster_.viewProj, sizeof(Matrix4x4)) != 0) {
            DrawShadowMap();
            shadowDrawn_ = {shadowCaster_.light, shadowCaster_.viewProj, true};
        }
        gl::glActiveTexture(GL_TEXTURE2);
        gl::glBindTexture(GL_TEXTURE_2D, shadowMap_);
    }

    gl::glEnable(GL_DEPTH_TEST);
    // Equal depths must pass: the depth pass has already written these surfaces, and extra
    // materials draw the same mesh again at the same depth.
    gl::glDepthFunc(GL_LEQUAL);
    // The engine's space is left-handed: front faces turn clockwise on the screen.
    gl::glFrontFace(GL_CW);
    gl::glCullFace(GL_BACK);
    // Zero means no occlusion in the shader key, which is also the result when no callback is
    // given.
    pass_.occlusion = 0;
    if (occlusion && occlusion->compute) {
        // The callback works from the scene's depth, so the solid meshes must be in the depth
        // buffer first.
        DrawDepth();
        pass_.occlusion = occlusion->compute();
        // The size of one pixel in texture coordinates, 1/1920 for a width of 1920. The floor of 1
        // guards against an empty target.
        pass_.screenTexel[0] = 1.0f / static_cast<float>(std::max(occlusion->width, 1));
        pass_.screenTexel[1] = 1.0f / static_cast<float>(std::max(occlusion->height, 1));
        // The callback draws with its own state, so the depth test is set up again.
        gl::glEnable(GL_DEPTH_TEST);
        gl::glDepthFunc(GL_LEQUAL);
        gl::glActiveTexture(GL_TEXTURE1);
        gl::glBindTexture(GL_TEXTURE_2D, pass_.occlusion);
    }
    // Surface binds the colour texture to whichever unit is active and expects that to be unit 0.
    gl::glActiveTexture(GL_TEXTURE0);
    // Nothing on the first unit until a surface asks: the depth may still be bound there.
    gl::glBindTexture(GL_TEXTURE_2D, 0);
    for (const Item& item : items_) {
        if (item.blended) {
            gl::glEnable(GL_BLEND);
            // Alpha is blended apart from colour so that coverage adds up: 0.5 over 0.5 leaves
            // 0.75.
            gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces are still tested against the solid ones but write no depth, so they
            // cannot cut each other out.
            gl::glDepthMask(GL_FALSE);
        } else {
            gl::glDisable(GL_BLEND);
            gl::glDepthMask(GL_TRUE);
        }
        DrawItem(item, camera);
    }
    DrawDustMotes(camera);
    // Writing is switched back on because glClear obeys the depth mask; the next frame's clear
    // would otherwise do nothing.
    gl::glDepthMask(GL_TRUE);
    gl::glDisable(GL_BLEND);
    gl::glDisable(GL_CULL_FACE);
    gl::glBindVertexArray(0);
}

// Writes only the depth of the solid meshes. It leaves the front face and cull side to Draw, which
// sets them just before.
void SceneRenderer::DrawDepth() {
    depth_.Use();
    gl::glUniformMatrix4fv(depth_.Uniform("u_viewProj"), 1, GL_FALSE, &pass_.viewProj.m00);
    const GLint model = depth_.Uniform("u_model");
    // The depth program's colour output must not reach the target; the mask is opened again at the
    // end, or the pass proper would stay invisible.
    gl::glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::glDisable(GL_BLEND);
    gl::glEnable(GL_CULL_FACE);
    gl::glDepthMask(GL_TRUE);
    for (const Item& item : items_) {
        // Cut-out and clipped surfaces need their own shader to know their shape; they occlude
        // nothing.
        if (item.blended || item.kind != Kind::mesh || item.material->floats.count("_Cutoff") ||
            item.material->vectors.count(Material::kClipPlane))
            continue;
        const auto& renderer = static_cast<const MeshRenderer&>(*item.renderer);
        const Matrix4x4 toWorld = renderer.transform()->localToWorldMatrix();
        gl::glUniformMatrix4fv(model, 1, GL_FALSE, &toWorld.m00);
        DrawGeometry(item);
    }
    gl::glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::glBindVertexArray(0);
    // The depth program is bound now, so Surface must not take its last variant as still in use.
    current_ = nullptr;
}

// Gives the one shadow map to the first spot light, in scene order, that has shadows switched on.
// On low quality, or once making the map has failed, shadowCaster_ stays empty and the pass has no
// shadows.
void SceneRenderer::ChooseShadowLight(int qualityLevel) {
    shadowCaster_ = {};
    pass_.softShadow = false;
    if (qualityLevel < 1 || shadowMapFailed_) return;
    for (const Light* light : lights_) {
        if (light->lightType != LightType::spot || light->shadows == LightShadows::none) continue;
        // The map is made when a light first needs it, so scenes without such a light never pay
        // for it.
        if (!shadowMap_ && !MakeShadowMap()) return;
        const Transform* at = light->transform();
        constexpr float kNear = 0.05f;
        const float angle = std::clamp(light->spotAngle, 1.0f, 179.0f);
        shadowCaster_.light = light;
        // Reads from right to left: move the light to the origin, undo its rotation, then project.
        // The far plane is at least 0.1, twice the near one, so a tiny range cannot collapse the
        // depth span.
        shadowCaster_.viewProj =
            Matrix4x4::Perspective(angle, 1.0f, kNear, std::max(light->range, kNear * 2.0f)) *
            Matrix4x4::Rotate(Quaternion::Inverse(at->rotation())) *
            Matrix4x4::Translate(-at->position());
        // Clip space to the map's texture coordinates and stored depth.
        pass_.shadowMatrix = Matrix4x4::Translate(Vector3::one * 0.5f) *
                             Matrix4x4::Scale(Vector3::one * 0.5f) * shadowCaster_.viewProj;
        pass_.softShadow = light->shadows == LightShadows::soft;
        return;
    }
}

// Returns true with a depth texture and its framebuffer ready. On failure both are deleted and
// their names zeroed, and shadowMapFailed_ stops ChooseShadowLight from trying again every pass.
bool SceneRenderer::MakeShadowMap() {
    gl::glGenTextures(1, &shadowMap_);
    gl::glBindTexture(GL_TEXTURE_2D, shadowMap_);
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth is four taps of filtering for the price of one.
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a comparison instead of the depth: 1 where the reference
    // depth is no further than the stored one, so lit, and 0 behind it.
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::glBindTexture(GL_TEXTURE_2D, 0);
    // This runs in the middle of a pass, so the caller's framebuffer is remembered and bound
    // again.
    GLint previous = 0;
    gl::glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl::glGenFramebuffers(1, &shadowFbo_);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // There is no colour attachment. Naming one to draw to or read from would leave the
    // framebuffer incomplete on older desktop GL.
    gl::glDrawBuffer(GL_NONE);
    gl::glReadBuffer(GL_NONE);
    const bool complete = gl::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (complete) return true;
    Log::Info("Desktop: the driver has no depth framebuffer for shadows; lights cast none");
    gl::glDeleteFramebuffers(1, &shadowFbo_);
    gl::glDeleteTextures(1, &shadowMap_);
    shadowFbo_ = shadowMap_ = 0;
    shadowMapFailed_ = true;
    return false;
}

// Draws the depth of everything the shadow light sees. It goes through renderers_ rather than
// items_, because an object outside the camera's view can still throw its shadow into it.
// Framebuffer and viewport are put back for the pass that follows.
void SceneRenderer::DrawShadowMap() {
    GLint previous = 0, viewport[4] = {};
    gl::glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl::glGetIntegerv(GL_VIEWPORT, viewport);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // Must come before the clear, which leaves the depth untouched while the mask is off.
    gl::glDepthMask(GL_TRUE);
    gl::glClearDepth(1.0);
    gl::glClear(GL_DEPTH_BUFFER_BIT);
    gl::glEnable(GL_DEPTH_TEST);
    gl::glDepthFunc(GL_LEQUAL);
    // Both faces: the rooms' walls and floors are single planes. The slope-scaled offset keeps
    // lit surfaces from shadowing themselves.
    gl::glDisable(GL_CULL_FACE);
    gl::glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number scales with the surface's slope towards the light, the second adds a
    // constant in the smallest depth steps. Too little brings back stripes of self-shadow, too
    // much detaches shadows from their objects.
    gl::glPolygonOffset(2.0f, 4.0f);
    depth_.Use();
    gl::glUniformMatrix4fv(depth_.Uniform("u_viewProj"), 1, GL_FALSE, &shadowCaster_.viewProj.m00);
    const GLint model = depth_.Uniform("u_model");
    const Frustum seen = Frustum::FromMatrix(shadowCaster_.viewProj);
    // See-through, cut-out and clipped surfaces would need their own shader to know their
    // shape: they cast nothing.
    const auto casts = [](const Material& material) {
        return !Transparent(material) && !material.floats.count("_Cutoff") &&
               !material.vectors.count(Material::kClipPlane);
    };
    for (Renderer* renderer : renderers_) {
        auto* mesh = dynamic_cast<MeshRenderer*>(renderer);
        if (!mesh || !seen.Intersects(mesh->bounds())) continue;
        const auto shared = mesh->sharedMaterials();
        Item item;
        item.renderer = mesh;
        bool modelSet = false;
        // Sends the matrix at the first part that casts, so it is worked out once for a file of
        // many parts and not at all when none casts.
        const auto draw = [&] {
            if (!modelSet) {
                const Matrix4x4 toWorld = mesh->transform()->localToWorldMatrix();
                gl::glUniformMatrix4fv(model, 1, GL_FALSE, &toWorld.m00);
                modelSet = true;
            }
            DrawGeometry(item);
        };
        if (mesh->meshAsset()) {
            // Each part of a mesh file casts as its own material lets it.
            GpuAsset& asset = Upload(mesh->meshAsset());
            for (std::size_t i = 0; i < asset.mesh->parts.size(); ++i) {
                const Material* material =
                    i < shared.size() && shared[i] ? shared[i].get() : asset.materials[i].get();
                if (!casts(*material)) continue;
                item.part = static_cast<int>(i);
                draw();
            }
            continue;
        }
        // Only the first slot counts here: further slots draw the same primitive again and would
        // add nothing to the depth.
        const Material* material =
            shared.empty() || !shared.front() ? &DefaultMaterial() : shared.front().get();
        if (casts(*material)) draw();
    }
    gl::glDisable(GL_POLYGON_OFFSET_FILL);
    gl::glBindVertexArray(0);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gl::glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    current_ = nullptr;
}

// Draws the specks floating in the beams of spot lights that ask for them. Nothing is stored
// between frames: each speck's place, size and fade follow from its number and the time, so every
// camera sees the same dust at one moment.
void SceneRenderer::DrawDustMotes(const Camera& camera) {
    const auto hash = [](std::uint32_t x) {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        // The low 24 bits over 2^24 give a value from 0 up to but not including 1, and a float
        // holds 24 bits exactly.
        return static_cast<float>(x & 0xffffff) / 16777216.0f;
    };
    const Vector3 right = camera.transform()->right();
    const Vector3 up = camera.transform()->up();
    const float time = Time::time();
    scratch_.clear();
    for (const Light* light : lights_) {
        if (!light->dustMotes || light->lightType != LightType::spot) continue;
        const Transform* at = light->transform();
        const float half = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
        // The dust's radius per unit of distance, at 80 percent of the cone. A 60 degree spot
        // gives 0.577 * 0.8, about 0.46.
        const float spread = std::tan(half) * 0.8f;
        // The near part of the beam only: further specks would be smaller than a pixel.
        const float depth = std::min(light->range, 3.5f);
        // The intensity is capped at 2, so that a very strong light does not turn its dust into
        // glaring dots.
        const Color tint = light->color * std::min(light->intensity, 2.0f);
        for (int k = 0; k < kDustMotes; ++k) {
            // Steps of four give each speck its own offsets 0 to 3: the first uses 1 to 4, the
            // second 5 to 8. Starting at 1 avoids hash(0), which is 0.
            const auto seed = static_cast<std::uint32_t>(k * 4 + 1);
            // Each speck drifts outward along the beam and fades in and out over its trip.
            const float trip = hash(seed) + time * (0.01f + 0.01f * hash(seed + 1));
            // Only the fraction counts, so a speck that reaches the end starts over. At a speed of
            // 0.01 to 0.02 a trip lasts between 50 and 100 seconds.
            const float along = trip - std::floor(trip);
            const float d = 0.35f + along * depth;
            const float turn = 6.2831853f * hash(seed + 2) + time * 0.05f;
            // The root spreads specks evenly over the disc's area; without it they would crowd at
            // the centre. A hash of 0.25 lands at half the radius.
            const float radius = std::sqrt(hash(seed + 3)) * spread * d;
            const Vector3 sway(std::sin(time * 0.37f + k), std::cos(time * 0.29f + k * 1.7f),
                               std::sin(time * 0.23f + k * 2.3f));
            const Vector3 local(std::cos(turn) * radius, std::sin(turn) * radius, d);
            const Vector3 p = at->TransformPoint(local) + sway * 0.03f;
            // The sine is 0 at both ends of the trip, which hides the jump back to the start. The
            // second factor dims towards the edge of the beam, down to 0.4 of full.
            const float fade =
                std::sin(along * 3.14159265f) * (1.0f - radius / (spread * d + 1e-4f) * 0.6f);
            const float size = 0.004f + 0.004f * hash(seed + 5);
            const Color32 centre(Color(tint.r, tint.g, tint.b, 0.55f * fade));
            const Color32 rim(Color(tint.r, tint.g, tint.b, 0.0f));
            // A hexagon fading to its rim reads as a soft round speck without a texture.
            const SceneVertex middle = Vertex(p, {0.5f, 0.5f}, centre);
            for (int s = 0; s < 6; ++s) {
                // Steps of 60 degrees in radians. The corners lie along the camera's right and up,
                // so each speck faces the viewer.
                const float a0 = static_cast<float>(s) * 1.0471976f;
                const float a1 = a0 + 1.0471976f;
                const Vector3 e0 = p + (right * std::cos(a0) + up * std::sin(a0)) * size;
                const Vector3 e1 = p + (right * std::cos(a1) + up * std::sin(a1)) * size;
                scratch_.insert(scratch_.end(), {middle, Vertex(e1, {0.5f, 0.5f}, rim),
                                                 Vertex(e0, {0.5f, 0.5f}, rim)});
            }
        }
    }
    if (scratch_.empty()) return;
    gl::glDisable(GL_CULL_FACE);
    gl::glEnable(GL_BLEND);
    // Adds light and leaves the target's alpha as it is. Addition gives the same sum in any order,
    // so the specks need no sorting.
    gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    gl::glDepthMask(GL_FALSE);
    if (!Surface(nullptr, Color::white, &textures_.White(), false, true)) return;
    gl::glUniform4f(current_->at.texST, 1, 1, 0, 0);
    Model(Matrix4x4::identity);
    Stream(scratch_);
}

// Only meshes are culled; sprites, lines and text are flat and must show from both sides. The
// casts hold because AddItems sets the kind from the renderer's actual type.
void SceneRenderer::DrawItem(const Item& item, const Camera& camera) {
    switch (item.kind) {
        case Kind::mesh:
            gl::glEnable(GL_CULL_FACE);
            DrawMesh(item);
            return;
        case Kind::sprite:
            gl::glDisable(GL_CULL_FACE);
            DrawSprite(static_cast<SpriteRenderer&>(*item.renderer), item.material);
            return;
        case Kind::line:
            gl::glDisable(GL_CULL_FACE);
            DrawLine(static_cast<LineRenderer&>(*item.renderer), camera, item.material);
            return;
        case Kind::text:
            gl::glDisable(GL_CULL_FACE);
            DrawText(static_cast<TextMesh&>(*item.renderer));
            return;
    }
}

// Sends the object's matrices to the variant Surface made current, so it must come after it; with
// no variant it does nothing.
void SceneRenderer::Model(const Matrix4x4& model) {
    if (!current_) return;
    gl::glUniformMatrix4fv(current_->at.model, 1, GL_FALSE, &model.m00);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // halves the normal's x. The 3x3 part drops the translation, which must not move a direction.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(ToGlm(model))));
    gl::glUniformMatrix3fv(current_->at.normalMatrix, 1, GL_FALSE, &normal[0][0]);
}

// Null means no bump map: no material, a pass without fine detail, or a material that has none.
const GlTexture* SceneRenderer::BumpFor(const Material* material) {
    if (!material || !pass_.fine) return nullptr;
    const auto it = material->textures.find(Material::kBumpMap);
    return it == material->textures.end() ? nullptr : textures_.GetSurface(it->second, true);
}

// Describes the shader a surface needs from its material and pass_. Options that cannot matter are
// reset, such as lights on an unlit surface, so surfaces that look alike share a variant.
// SelectLights must have run for lit ones.
SceneShader::Key SceneRenderer::KeyFor(const Material* material, const GlTexture* texture, bool lit,
                                       bool vertexColor, const GlTexture* bump) const {
    const Material& m = material ? *material : DefaultMaterial();
    SceneShader::Key key;
    key.lit = lit;
    key.lights = lit ? pass_.lights : std::string();
    key.specular = lit && pass_.specular;
    key.shine = key.specular ? pass_.shine : -1;
    key.fog = pass_.fog;
    key.texture = texture != nullptr;
    // A bump map counts only beside a base texture. Surface applies the same condition before
    // looking one up.
    key.bump = lit && texture && bump;
    key.vertexColor = vertexColor;
    // Only the presence of the value picks the variant; the number itself is a uniform, so
    // changing it builds no new shader.
    key.cutoff = m.floats.count("_Cutoff") > 0;
    key.clip = m.vectors.count(Material::kClipPlane) > 0;
    key.occlusion = pass_.occlusion != 0;
    key.shadow = lit ? pass_.shadow : -1;
    key.softShadow = key.shadow >= 0 && pass_.softShadow;
    return key;
}

// Makes the matching variant current and sends everything but the object's matrices. On false no
// variant is current and the caller must not draw. A null material means the default, a null
// texture an untextured variant.
bool SceneRenderer::Surface(const Material* material, Color tint, const GlTexture* texture,
                            bool lit, bool vertexColor) {
    const Material& m = material ? *material : DefaultMaterial();
    const auto cutoff = m.floats.find("_Cutoff");
    const GlTexture* bump = lit && texture ? BumpFor(material) : nullptr;
    const SceneShader::Key key = KeyFor(material, texture, lit, vertexColor, bump);
    std::string error;
    SceneShader::Variant* variant = shaders_.Get(key, &error);
    if (!variant) {
        if (!error.empty()) Log::Info("Desktop: {}", error);
        current_ = nullptr;
        return false;
    }
    if (variant != current_) {
        variant->program.Use();
        current_ = variant;
    }
    variant->drawn = true;
    const SceneShader::Locations& at = variant->at;
    // Uniform values stay with their program, so those that hold for the whole pass are sent only
    // the first time a variant is used in it.
    if (variant->pass != pass_.number) {
        variant->pass = pass_.number;
        gl::glUniformMatrix4fv(at.viewProj, 1, GL_FALSE, &pass_.viewProj.m00);
        gl::glUniform3f(at.cameraPosition, pass_.eye.x, pass_.eye.y, pass_.eye.z);
        // Fixed texture units: 0 for the surface, 1 for occlusion, 2 for the shadow map and
        // kBumpUnit for bumps. Draw and Warm bind units 1 and 2 to match.
        gl::glUniform1i(at.texture, 0);
        const Color ambient = RenderSettings::ambientLight;
        gl::glUniform3f(at.ambient, ambient.r, ambient.g, ambient.b);
        gl::glUniform2f(at.fog, pass_.fogTerms[0], pass_.fogTerms[1]);
        const Color fog = RenderSettings::fogColor;
        gl::glUniform3f(at.fogColor, fog.r, fog.g, fog.b);
        gl::glUniform1i(at.occlusion, 1);
        gl::glUniform1i(at.bump, SceneShader::kBumpUnit);
        gl::glUniform2f(at.screenTexel, pass_.screenTexel[0], pass_.screenTexel[1]);
        gl::glUniform1i(at.shadowMap, 2);
        gl::glUniformMatrix4fv(at.shadowMatrix, 1, GL_FALSE, &pass_.shadowMatrix.m00);
        gl::glUniform2f(at.shadowTexel, 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    }
    // Sent for every surface, since SelectLights may have chosen other lights for this object
    // under the same key.
    if (lit && !key.lights.empty()) {
        const auto n = static_cast<GLsizei>(key.lights.size());
        gl::glUniform4fv(at.lightPosition, n, pass_.position);
        gl::glUniform4fv(at.lightDirection, n, pass_.direction);
        gl::glUniform4fv(at.lightColor, n, pass_.color);
        gl::glUniform2fv(at.lightSpot, n, pass_.spot);
    }
    const Color color = m.color * tint;
    gl::glUniform4f(at.color, color.r, color.g, color.b, color.a);
    const Color emission = m.shownEmission();
    gl::glUniform3f(at.emission, emission.r, emission.g, emission.b);
    // Textures repeat, so only the offset's fraction matters; a texture scrolled for hours
    // keeps its texels sharp.
    gl::glUniform4f(at.texST, m.tiling.x, m.tiling.y, m.offset.x - std::floor(m.offset.x),
                    m.offset.y - std::floor(m.offset.y));
    // The iterator is valid here because key.cutoff is set by the same lookup in the same
    // material.
    if (key.cutoff) gl::glUniform1f(at.cutoff, cutoff->second);
    if (key.clip) {
        const Vector4 plane = m.GetVector(Material::kClipPlane);
        gl::glUniform4f(at.clipPlane, plane.x, plane.y, plane.z, plane.w);
    }
    if (key.bump) {
        gl::glActiveTexture(GL_TEXTURE0 + SceneShader::kBumpUnit);
        gl::glBindTexture(GL_TEXTURE_2D, bump->id());
        // Back to unit 0, which the bind below and later surfaces count on.
        gl::glActiveTexture(GL_TEXTURE0);
    }
    if (texture) gl::glBindTexture(GL_TEXTURE_2D, texture->id());
    return true;
}

void SceneRenderer::DrawMesh(const Item& item) {
    const Renderer& renderer = *item.renderer;
    const Material& material = *item.material;
    SelectLights(renderer.bounds());
    if (!Surface(&material, Color::white, textures_.GetSurface(material.texture, pass_.fine), true))
        return;
    Model(renderer.transform()->localToWorldMatrix());
    DrawGeometry(item);
}

// Issues only the draw call. Program and matrix are the caller's business, which lets the colour,
// depth and shadow passes share it.
void SceneRenderer::DrawGeometry(const Item& item) {
    const auto& renderer = static_cast<const MeshRenderer&>(*item.renderer);
    const auto& asset = renderer.meshAsset();
    if (item.part >= 0 && asset) {
        const auto found = assets_.find(asset.get());
        // AddItems and DrawShadowMap upload before they get here; a mesh that is not in the table
        // is skipped.
        if (found == assets_.end()) return;
        const MeshAsset::Part& part = asset->parts[static_cast<std::size_t>(item.part)];
        gl::glBindVertexArray(found->second.gpu.vao);
        // The offset is in bytes: a part whose first index is 36 starts at byte 144.
        gl::glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(part.firstIndex * sizeof(std::uint32_t)));
        ++drawCalls_;
        return;
    }
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(renderer.mesh)];
    gl::glBindVertexArray(mesh.vao);
    gl::glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// Runs at the start of a frame, when items_ may still point into the entries freed here. AddItems
// clears that list before anything reads it.
void SceneRenderer::ReleaseUnusedMeshes() {
    // A mesh only this table still holds has left the scene and the mesh cache.
    for (auto it = assets_.begin(); it != assets_.end();) {
        // One reference is this table's own, so a count of 1 means nobody else holds the mesh.
        if (it->second.mesh.use_count() > 1) {
            ++it;
            continue;
        }
        gl::glDeleteVertexArrays(1, &it->second.gpu.vao);
        gl::glDeleteBuffers(1, &it->second.gpu.vbo);
        gl::glDeleteBuffers(1, &it->second.gpu.ebo);
        it = assets_.erase(it);
    }
}

// Returns the GPU copy of a mesh file, making it on first use. The table is keyed by address, and
// the shared pointer kept in the entry stops that address from being reused by another mesh.
SceneRenderer::GpuAsset& SceneRenderer::Upload(const std::shared_ptr<const MeshAsset>& mesh) {
    // Kept while the renderer lives: a mesh read again after a content reset is a new entry.
    if (auto found = assets_.find(mesh.get()); found != assets_.end()) return found->second;
    GpuAsset& asset = assets_[mesh.get()];
    asset.mesh = mesh;
    // Sized by the positions; normals and uvs are read at the same indices and must be at least as
    // long.
    std::vector<SceneVertex> vertices(mesh->positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh->positions[i];
        vertices[i].normal = mesh->normals[i];
        vertices[i].uv = mesh->uvs[i];
    }
    gl::glGenVertexArrays(1, &asset.gpu.vao);
    gl::glBindVertexArray(asset.gpu.vao);
    gl::glGenBuffers(1, &asset.gpu.vbo);
    gl::glBindBuffer(GL_ARRAY_BUFFER, asset.gpu.vbo);
    gl::glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)),
                     vertices.data(), GL_STATIC_DRAW);
    gl::glGenBuffers(1, &asset.gpu.ebo);
    gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, asset.gpu.ebo);
    gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
    VertexLayout();
    gl::glBindVertexArray(0);
    asset.gpu.count = static_cast<GLsizei>(mesh->indices.size());
    // One material per part, in the same order, as callers index both lists alike. Each has its
    // own allocation, so pointers to it survive the vector's growth.
    for (const MeshAsset::Part& part : mesh->parts) {
        auto material = std::make_unique<Material>();
        material->color = part.color;
        asset.materials.push_back(std::move(material));
    }
    return asset;
}

// Draws vertices that change from call to call as plain triangles. Surface and Model must come
// first. An empty list draws nothing.
void SceneRenderer::Stream(const std::vector<SceneVertex>& vertices) {
    if (vertices.empty()) return;
    gl::glBindVertexArray(streamVao_);
    gl::glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Replaces the whole buffer instead of writing into it, so the driver need not wait for an
    // earlier draw that still reads the old contents.
    gl::glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)),
                     vertices.data(), GL_STREAM_DRAW);
    gl::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls_;
}

// Builds the quad in the sprite's own plane, centred on its origin, and lets the model matrix
// place it.
void SceneRenderer::DrawSprite(SpriteRenderer& sprite, const Material* material) {
    const Vector2 half = sprite.size * 0.5f;
    // A flip swaps the texture coordinates and leaves the corners alone: with flipX, u runs from 1
    // to 0.
    const float u0 = sprite.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = sprite.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    scratch_.clear();
    AddQuad(scratch_, Vertex({-half.x, -half.y, 0}, {u0, v0}),
            Vertex({-half.x, half.y, 0}, {u0, v1}), Vertex({half.x, half.y, 0}, {u1, v1}),
            Vertex({half.x, -half.y, 0}, {u1, v0}));
    if (!Surface(material, sprite.color, textures_.Get(sprite.sprite), false)) return;
    // Must follow Surface, which has just sent the material's tiling; a sprite shows its whole
    // picture once.
    gl::glUniform4f(current_->at.texST, 1, 1, 0, 0);
    Model(sprite.transform()->localToWorldMatrix());
    Stream(scratch_);
}

// Draws the points as a ribbon of quads, built in world space because its sides depend on where
// the camera is. Fewer than two points make no line.
void SceneRenderer::DrawLine(LineRenderer& line, const Camera& camera, const Material* material) {
    const std::size_t count = line.positions.size();
    if (count < 2) return;
    const Matrix4x4 toWorld =
        line.useWorldSpace ? Matrix4x4::identity : line.transform()->localToWorldMatrix();
    std::vector<Vector3> points(count);
    for (std::size_t i = 0; i < count; ++i) points[i] = toWorld.MultiplyPoint3x4(line.positions[i]);
    // The distance covered up to each point. It drives both width and texture: points at x = 0, 3
    // and 4 get the fractions 0, 0.75 and 1.
    std::vector<float> along(count, 0.0f);
    for (std::size_t i = 1; i < count; ++i)
        along[i] = along[i - 1] + (points[i] - points[i - 1]).magnitude();
    // Keeps the divisions below finite when all points coincide.
    const float length = std::max(along.back(), 1e-6f);
    const Vector3 eye = camera.transform()->position();
    // A ribbon that turns its face to the camera at every point.
    std::vector<Vector3> left(count), right(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 tangent =
            (points[std::min(i + 1, count - 1)] - points[i == 0 ? 0 : i - 1]).normalized();
        Vector3 side = Vector3::Cross(tangent, (eye - points[i]).normalized()).normalized();
        // A line running straight at the eye has no sideways direction, so the cross product
        // vanishes. A fixed one keeps the ribbon from losing its width there.
        if (side.sqrMagnitude() < 1e-8f) side = Vector3::up;
        // Blends by distance, not by point number: from 0.2 to 0.1 the width is 0.15 halfway
        // along, however the points are spaced.
        const float width = line.startWidth + (line.endWidth - line.startWidth) * along[i] / length;
        left[i] = points[i] - side * (width * 0.5f);
        right[i] = points[i] + side * (width * 0.5f);
    }
    scratch_.clear();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const float a = along[i] / length, b = along[i + 1] / length;
        AddQuad(scratch_, Vertex(left[i], {a, 0}), Vertex(left[i + 1], {b, 0}),
                Vertex(right[i + 1], {b, 1}), Vertex(right[i], {a, 1}));
    }
    if (!Surface(material, line.color, material ? textures_.Get(material->texture) : nullptr,
                 false))
        return;
    // The points are already in world space, so a real model matrix would move them twice.
    Model(Matrix4x4::identity);
    Stream(scratch_);
}

// Lays the rich text out in font-size units around the object's origin, then draws it in batches,
// one for each atlas page that holds glyphs.
void SceneRenderer::DrawText(TextMesh& text) {
    if (text.text.empty() || !fonts_.isOpen()) return;
    // Glyphs rendered this many pixels to a unit of font size look sharp at reading distance.
    constexpr float kGlyphPixels = 64.0f;
    // A font size of zero or less falls back to 10.
    const float fontSize = static_cast<float>(text.fontSize > 0 ? text.fontSize : 10);
    const std::vector<TextRun> runs = RichText::Parse(text.text);
    TextLayout::Style style;
    style.fontSize = fontSize;
    const TextLayout layout(runs, style);
    const Vector2 size = layout.size();
    TextGeometry::Style placement;
    placement.alignment = TextAnchor::middleCenter;
    // The rectangle is centred on the origin and has the layout's own size. Glyphs are asked for
    // at 64 pixels per font size, so size 10 gives 6.4 pixels a unit.
    const auto quads = TextGeometry::Build(runs, layout, placement,
                                           Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y),
                                           kGlyphPixels / fontSize, atlas_, fonts_);
    // One font-size unit is a tenth of characterSize, as TextMesh measures its bounds.
    const Matrix4x4 model = text.transform()->localToWorldMatrix() *
                            Matrix4x4::Scale(Vector3::one * (text.characterSize * 0.1f));
    // Page -1 marks inline sprites, which are drawn before the glyphs. The other pages are walked
    // one by one, since a draw call can show only one page's texture.
    for (int page = -1; page < GlyphAtlas::kMaxPages; ++page) {
        scratch_.clear();
        for (const auto& quad : quads) {
            if (quad.page != page) continue;
            const Color32 color(TextGeometry::ColorOf(quad, text.color));
            AddQuad(scratch_, Vertex({quad.min.x, quad.min.y, 0}, quad.uvMin, color),
                    Vertex({quad.min.x, quad.max.y, 0}, {quad.uvMin.x, quad.uvMax.y}, color),
                    Vertex({quad.max.x, quad.max.y, 0}, quad.uvMax, color),
                    Vertex({quad.max.x, quad.min.y, 0}, {quad.uvMax.x, quad.uvMin.y}, color));
            if (page < 0) {
                // Inline sprites each bring their own picture.
                const GlTexture* picture = textures_.Get(TextureCache::InlineSprite(quad.sprite));
                if (Surface(nullptr, Color::white, picture ? picture : &textures_.White(), false,
                            true)) {
                    Model(model);
                    Stream(scratch_);
                }
                // Emptied after every sprite, or the next one would draw the earlier ones again
                // with its own picture.
                scratch_.clear();
            }
        }
        if (page < 0 || scratch_.empty()) continue;
        if (!Surface(nullptr, Color::white, &atlas_.page(page), false, true)) continue;
        Model(model);
        Stream(scratch_);
    }
}

}  // namespace quill::platform
