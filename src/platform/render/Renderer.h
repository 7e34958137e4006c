// What makes an object seen: its materials, its world bounds and whether a camera sees it
// this frame. The desktop backend draws the concrete renderers.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace quill::platform {

class Renderer : public Behaviour {
public:
    // This renderer's own material in slot 0: a copy of the shared one made on first use (so
    // changes stay on this renderer), or a default material when the slot is empty.
    Material* material();
    // Makes `material` this renderer's own, as scene data does.
    void SetMaterial(std::shared_ptr<Material> material);
    // Slot 0 as it is, possibly shared with other renderers; null when empty.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Own copies of every slot, made as for material().
    std::vector<Material*> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The extent of what is drawn, in local and in world space.
    virtual Bounds localBounds() const = 0;
    virtual Bounds bounds() const;

    // Seen by at least one enabled camera at the last visibility pass of the frame loop.
    bool isVisible() const { return visible_; }

protected:
    void OnEnable() override;

private:
    friend class Visibility;
    struct Slot {
        std::shared_ptr<Material> material;
        bool own = false;
    };
    Material* OwnMaterial(Slot& slot);

    std::vector<Slot> slots_;
    bool visible_ = false;
    bool tracked_ = false;
};

}  // namespace quill::platform
