// Draws one of the engine's unit primitives, or a mesh file under content/, with the
// renderer's materials.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/FieldCodec.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/Renderer.h"

namespace quill::platform {

// Local sizes: cube 1; sphere diameter 1; plane 10 x 10 in XZ; quad 1 x 1 in XY; cylinder and
// capsule 2 high along Y, diameter 1. All are centred on the object.
enum class PrimitiveType { cube, sphere, plane, quad, cylinder, capsule };

class MeshRenderer : public Renderer {
public:
    // Drawn when no mesh file is set, or when the file named could not be read.
    PrimitiveType mesh = PrimitiveType::cube;

    // The `mesh` field as scene data writes it: a primitive's name (or number), or the
    // content path of a glTF or OBJ file. A file that cannot be read leaves the primitive and
    // throws a FieldError naming the file, which the scene loader logs with the object.
    Json meshName() const;
    void SetMeshName(const Json& value);
    // Null while a primitive is drawn.
    const std::shared_ptr<const MeshAsset>& meshAsset() const { return asset_; }
    void SetMeshAsset(std::shared_ptr<const MeshAsset> asset) { asset_ = std::move(asset); }

    Bounds localBounds() const override;
    static Vector3 SizeOf(PrimitiveType mesh);

private:
    std::shared_ptr<const MeshAsset> asset_;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::PrimitiveType, cube, sphere, plane, quad, cylinder, capsule);
