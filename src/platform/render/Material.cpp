/*
 * Holds a surface's properties by name and converts material slots to and from JSON. The main
 * colour, emission and main texture have fields of their own and other names go to one map per
 * value type, so each colour or texture setter must sort names the same way as its getter. Scale
 * and offset of a further texture share one Vector4, so changing one has to carry the other along.
 * The emission keyword is special: switching it also changes how shownEmission decides.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_RECORD(Material) {
    type.Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("texture", &Material::texture)
        .Field("tiling", &Material::tiling)
        .Field("offset", &Material::offset)
        .Field("floats", &Material::floats)
        .Field("colors", &Material::colors)
        .Field("vectors", &Material::vectors)
        .Field("textures", &Material::textures)
        .Field("keywords", &Material::keywords)
        .Field("renderQueue", &Material::renderQueue)
        .Field("emissionKeyed", &Material::emissionKeyed);
}

namespace {
// "_BumpMap" becomes "_BumpMap_ST". The entry sits in vectors, so GetVector and SetVector with
// that key reach the same scale and offset.
std::string TransformKey(const std::string& name) {
    return name + "_ST";
}

// Uses find because operator[] would insert a missing name, and cannot be called on a const map at
// all.
template <class Map>
auto ValueOr(const Map& map, const std::string& name, typename Map::mapped_type fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>();
    copy->CopyPropertiesFrom(*this);
    return copy;
}

// Copies field by field so that the Object base, and with it this material's identity, is left
// alone. A new property has to be added here and in the field list above, or clones or scene data
// will lose it.
void Material::CopyPropertiesFrom(const Material& other) {
    color = other.color;
    emission = other.emission;
    texture = other.texture;
    tiling = other.tiling;
    offset = other.offset;
    floats = other.floats;
    colors = other.colors;
    vectors = other.vectors;
    textures = other.textures;
    keywords = other.keywords;
    renderQueue = other.renderQueue;
    emissionKeyed = other.emissionKeyed;
}

void Material::SetColor(const std::string& name, const Color& value) {
    // These two names must not end up in the map, because GetColor answers them from the fields
    // and would never look there.
    if (name == kColor)
        color = value;
    else if (name == kEmissionColor)
        emission = value;
    else
        colors[name] = value;
}

Color Material::GetColor(const std::string& name) const {
    if (name == kColor) return color;
    if (name == kEmissionColor) return emission;
    return ValueOr(colors, name, Color::clear);
}

void Material::SetFloat(const std::string& name, float value) {
    floats[name] = value;
}

float Material::GetFloat(const std::string& name) const {
    return ValueOr(floats, name, 0.0f);
}

int Material::GetInt(const std::string& name) const {
    // Rounds to the nearest integer instead of cutting off, so a stored 2.9999 reads as 3; halves
    // go away from zero, -2.5 to -3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Material::SetVector(const std::string& name, const Vector4& value) {
    vectors[name] = value;
}

Vector4 Material::GetVector(const std::string& name) const {
    return ValueOr(vectors, name, Vector4::zero);
}

void Material::SetTexture(const std::string& name, const std::string& path) {
    if (name == kMainTexture)
        texture = path;
    else
        textures[name] = path;
}

std::string Material::GetTexture(const std::string& name) const {
    if (name == kMainTexture) return texture;
    return ValueOr(textures, name, std::string());
}

Vector4 Material::TextureTransform(const std::string& name) const {
    // The fallback leaves texture coordinates unchanged: scale (1, 1), offset (0, 0).
    return ValueOr(vectors, TransformKey(name), Vector4(1, 1, 0, 0));
}

void Material::SetTextureOffset(const std::string& name, Vector2 value) {
    if (name == kMainTexture) {
        offset = value;
        return;
    }
    // Reads the shared vector first so that the scale survives. On a texture with nothing set, an
    // offset of (0.5, 0) stores (1, 1, 0.5, 0).
    const Vector4 st = TextureTransform(name);
    vectors[TransformKey(name)] = {st.x, st.y, value.x, value.y};
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    if (name == kMainTexture) return offset;
    const Vector4 st = TextureTransform(name);
    return {st.z, st.w};
}

void Material::SetTextureScale(const std::string& name, Vector2 value) {
    if (name == kMainTexture) {
        tiling = value;
        return;
    }
    // Here z and w are the part to keep: a scale of (2, 2) over a stored (1, 1, 0.5, 0) gives (2,
    // 2, 0.5, 0).
    const Vector4 st = TextureTransform(name);
    vectors[TransformKey(name)] = {value.x, value.y, st.z, st.w};
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    if (name == kMainTexture) return tiling;
    const Vector4 st = TextureTransform(name);
    return {st.x, st.y};
}

bool Material::HasProperty(const std::string& name) const {
    // A texture with only its scale or offset set is not found under its own name, just under the
    // "_ST" key. Keywords do not count as properties.
    return name == kColor || name == kEmissionColor || name == kMainTexture ||
           floats.contains(name) || colors.contains(name) || vectors.contains(name) ||
           textures.contains(name);
}

void Material::EnableKeyword(const std::string& keyword) {
    if (keyword == kEmissionKeyword) emissionKeyed = true;
    // Keeps each keyword in the list once, however often it is enabled.
    if (!IsKeywordEnabled(keyword)) keywords.push_back(keyword);
}

void Material::DisableKeyword(const std::string& keyword) {
    // Needed on this side too: without it, a material that never had the keyword would go on
    // showing its emission after being told to stop.
    if (keyword == kEmissionKeyword) emissionKeyed = true;
    std::erase(keywords, keyword);
}

Color Material::shownEmission() const {
    // The condition is the whole "or" expression. Not keyed gives emission, keyed with the keyword
    // on gives emission, and keyed with it off gives black.
    return !emissionKeyed || IsKeywordEnabled(kEmissionKeyword) ? emission : Color::black;
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

OrderedJson FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& material,
                                                         const WriteContext& context) {
    // An empty slot becomes JSON null, which Read turns back into an empty pointer.
    if (!material) return nullptr;
    // Records that are Objects are reached through their Object base.
    const Object* record = material.get();
    return FieldCodec<Material>::WriteRecord(record, TypeRegistry::Get<Material>(), context);
}

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& json,
                                                 std::shared_ptr<Material>& material,
                                                 ReadContext& context) {
    if (json.is_null()) {
        material.reset();
        return;
    }
    // Fills a fresh material and swaps it in last. Others sharing the old one keep it unchanged,
    // and if reading throws, the slot still holds what it had.
    auto read = std::make_shared<Material>();
    Object* record = read.get();
    FieldCodec<Material>::ReadRecord(json, record, TypeRegistry::Get<Material>(), context);
    material = std::move(read);
}

}  // namespace quill::platform
