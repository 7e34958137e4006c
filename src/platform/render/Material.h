// How a renderer's surface looks: the main colour and texture, emission, named shader
// properties and keywords. The desktop backend draws from it; tweens may target it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

namespace quill::platform {

class Material : public Object {
public:
    // Property names with a field of their own.
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kEmissionColor = "_EmissionColor";
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kEmissionKeyword = "_EMISSION";
    // A tangent-space normal map (red along the texture's u, green along v), in `textures`;
    // it shares the main texture's tiling and offset.
    static constexpr const char* kBumpMap = "_BumpMap";
    // A plane (normal x, y, z, distance term w) that cuts away the surface on the side its
    // normal points to.
    static constexpr const char* kClipPlane = "_Plane";
    // Render queues: opaque geometry, transparent, overlay (drawn after all scene geometry).
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kOverlayQueue = 4000;

    Color color = Color::white;
    Color emission = Color::black;
    std::string texture;  // asset path of the main texture; empty for none
    Vector2 tiling{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    // Other textures keep their scale and offset here as name + "_ST": (scale x, y, offset x, y).
    std::map<std::string, Vector4> vectors;
    std::map<std::string, std::string> textures;
    std::vector<std::string> keywords;
    int renderQueue = kGeometryQueue;
    // Emission shows only while the keyword "_EMISSION" is on. Off, emission always shows;
    // switching that keyword either way turns it on.
    bool emissionKeyed = false;

    Material() = default;
    // A new material (its own identity, no tweens) with the same properties.
    std::shared_ptr<Material> Clone() const;
    void CopyPropertiesFrom(const Material& other);

    // Unset properties read as zero: clear, 0, (0, 0, 0, 0), no texture.
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // Integers are kept as floats, as shaders see them.
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& value);
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, const std::string& path);
    std::string GetTexture(const std::string& name) const;
    // Unset scales read as (1, 1).
    void SetTextureOffset(const std::string& name, Vector2 value);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 value);
    Vector2 GetTextureScale(const std::string& name) const;
    // The main colour, emission and main texture always exist; others once set.
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    // The emission the surface gives off as drawn: black while keyed and switched off.
    Color shownEmission() const;

private:
    Vector4 TextureTransform(const std::string& name) const;
};

// A renderer's material slot in scene data: the material's fields as a JSON object. Reading
// always makes a new material; null is an empty slot.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static OrderedJson Write(const std::shared_ptr<Material>& material,
                             const WriteContext& context);
    static void Read(const Json& json, std::shared_ptr<Material>& material, ReadContext& context);
};

}  // namespace quill::platform
