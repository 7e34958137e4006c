/*
 * Keeps a list of material slots, each flagged as this renderer's own or shared, and works out
 * world bounds from the local ones. The shared getters return slots as they are, while material()
 * and materials() pass through OwnMaterial, which may replace a slot's material first. Enabling
 * the component hands it to Visibility.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/render/Visibility.h"

namespace quill::platform {

QUILL_TYPE(Renderer, Behaviour) {
    type.Property<std::shared_ptr<Material>>("material", &Renderer::sharedMaterial,
                                             &Renderer::SetMaterial, true)
        .Property<std::vector<std::shared_ptr<Material>>>("materials", &Renderer::sharedMaterials,
                                                          &Renderer::SetMaterials)
        .Property<bool>("isVisible", &Renderer::isVisible, nullptr, true);
}

// An empty slot gets a new material, a shared one is replaced by its clone, and an own one is left
// alone, so repeated calls return the same pointer. The slot keeps ownership, so the pointer may
// dangle once the slot is replaced.
Material* Renderer::OwnMaterial(Slot& slot) {
    if (!slot.material)
        slot.material = std::make_shared<Material>();
    else if (!slot.own)
        slot.material = slot.material->Clone();
    slot.own = true;
    return slot.material.get();
}

Material* Renderer::material() {
    if (slots_.empty()) slots_.emplace_back();
    return OwnMaterial(slots_.front());
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) slots_.emplace_back();
    // Flagged as own, so material() later returns this very object without cloning it.
    slots_.front() = {std::move(material), true};
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return slots_.empty() ? nullptr : slots_.front().material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) slots_.emplace_back();
    slots_.front() = {std::move(material), false};
}

// Unlike material(), this adds no slot, so a renderer without slots gives an empty list.
std::vector<Material*> Renderer::materials() {
    std::vector<Material*> own;
    own.reserve(slots_.size());
    for (Slot& slot : slots_) own.push_back(OwnMaterial(slot));
    return own;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_.clear();
    for (auto& material : materials) slots_.push_back({std::move(material), true});
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> shared;
    shared.reserve(slots_.size());
    for (const Slot& slot : slots_) shared.push_back(slot.material);
    return shared;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_.clear();
    for (auto& material : materials) slots_.push_back({std::move(material), false});
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    // Absolute values keep the box around the turned shape. A quarter turn about Z has rows (0,
    // -1, 0) and (1, 0, 0), so extents (2, 1, 0) become (1, 2, 0); with signs kept, x would be -1.
    for (int row = 0; row < 3; ++row) {
        world.extents[row] = std::fabs(m(row, 0)) * local.extents.x +
                             std::fabs(m(row, 1)) * local.extents.y +
                             std::fabs(m(row, 2)) * local.extents.z;
    }
    return world;
}

void Renderer::OnEnable() {
    Visibility::Track(this);
}

}  // namespace quill::platform
