/*
 * Start picks one material and stores it in mat, and Update writes to that material from the game
 * time for as long as isActive is set. The visibility callbacks switch isActive, and a scene that
 * sets it beforehand gets movement without waiting for a camera. When Start finds no renderer or
 * no such slot, mat stays null and Update does nothing.
 */
#include "behaviours/AnimateTexture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/render/Renderer.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AnimateTexture, Behaviour) {
    type.Field("targetTexture", &AnimateTexture::targetTexture)
        .Field("materialIndex", &AnimateTexture::materialIndex)
        .Field("targetX", &AnimateTexture::targetX)
        .Field("targetY", &AnimateTexture::targetY)
        .Field("offsetSpeed", &AnimateTexture::offsetSpeed)
        .Field("tiling", &AnimateTexture::tiling)
        .Field("destroyOffScreen", &AnimateTexture::destroyOffScreen)
        .Field("isActive", &AnimateTexture::isActive)
        .Property<std::shared_ptr<Material>>("mat", &AnimateTexture::matState, nullptr, true)
        .Field("initValue", &AnimateTexture::initValue);
}

// Returns a clone, so changes made to the result do not reach the material being animated.
std::shared_ptr<Material> AnimateTexture::matState() const {
    return mat ? mat->Clone() : nullptr;
}

void AnimateTexture::Start() {
    auto* renderer = GetComponent<Renderer>();
    if (!renderer) {
        Log::Info("AnimateTexture on {}: no renderer", Scene::PathOf(gameObject()));
        return;
    }
    // The first slot always exists (a default material when the scene gave none).
    const std::vector<Material*> materials =
        materialIndex == 0 ? std::vector<Material*>{renderer->material()} : renderer->materials();
    // With one material, index 1 fails here (1 >= 1). Negative values must be caught before the
    // cast to an unsigned index below.
    if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size())) {
        Log::Info("AnimateTexture on {}: no material {}", Scene::PathOf(gameObject()),
                  materialIndex);
        return;
    }
    mat = materials[static_cast<std::size_t>(materialIndex)];
    if (tiling != Vector2::zero) mat->SetTextureScale(targetTexture, tiling);
}

void AnimateTexture::OnBecameVisible() {
    isActive = true;
}

void AnimateTexture::OnBecameInvisible() {
    // Reads isActive before it is cleared, so an object that was not active is not removed.
    if (isActive && destroyOffScreen) Destroy(gameObject());
    isActive = false;
}

void AnimateTexture::Update() {
    if (!isActive || !mat) return;
    const float t = Time::time();
    if (!targetTexture.empty()) {
        // Computed from absolute time, not added up frame by frame: a speed of 0.5 at 4 seconds
        // gives initValue + 2, whether or not the object was hidden in between.
        mat->SetTextureOffset(targetTexture, initValue + offsetSpeed * t);
        return;
    }
    // Reached only when targetTexture is empty; initValue plays no part for these floats.
    if (!targetX.empty()) mat->SetFloat(targetX, offsetSpeed.x * t);
    if (!targetY.empty()) mat->SetFloat(targetY, offsetSpeed.y * t);
}

}  // namespace quill
