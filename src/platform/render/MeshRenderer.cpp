/*
 * Holds two sources of shape, a primitive and an optional loaded asset, and lets the asset win
 * both in the written name and in the local bounds. Choosing a primitive drops the asset, while
 * loading an asset leaves the primitive value untouched beneath it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(MeshRenderer, Renderer) {
    type.Property<Json>("mesh", &MeshRenderer::meshName, &MeshRenderer::SetMeshName);
}

Json MeshRenderer::meshName() const {
    if (asset_) return asset_->path;
    return Json(FieldCodec<PrimitiveType>::Write(mesh, WriteContext{}));
}

void MeshRenderer::SetMeshName(const Json& value) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        // Primitive names are tried before files, so "cube" never reaches the mesh loader.
        for (auto& [member, memberName] : EnumTraits<PrimitiveType>::Members()) {
            if (memberName == name) {
                mesh = member;
                asset_.reset();
                return;
            }
        }
        std::string error;
        auto loaded = MeshAsset::Load(name, error);
        // Throwing before asset_ is assigned also keeps an asset loaded earlier.
        if (!loaded) throw FieldError("cannot load mesh " + name + ": " + error);
        asset_ = std::move(loaded);
        return;
    }
    // The asset is dropped only after the codec returns, so a throw from it keeps the asset.
    ReadContext context;
    FieldCodec<PrimitiveType>::Read(value, mesh, context);
    asset_.reset();
}

Vector3 MeshRenderer::SizeOf(PrimitiveType mesh) {
    switch (mesh) {
        case PrimitiveType::cube:
        case PrimitiveType::sphere:
            return {1, 1, 1};
        case PrimitiveType::plane:
            return {10, 0, 10};
        case PrimitiveType::quad:
            return {1, 1, 0};
        case PrimitiveType::cylinder:
        case PrimitiveType::capsule:
            return {1, 2, 1};
    }
    return {1, 1, 1};
}

Bounds MeshRenderer::localBounds() const {
    if (asset_) return asset_->bounds;
    return Bounds(Vector3::zero, SizeOf(mesh));
}

}  // namespace quill::platform
