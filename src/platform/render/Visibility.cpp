/*
 * Keeps a list of renderers and, in the Render stage of the frame, tests their world bounds
 * against the camera frustums. Track adds a renderer, with its tracked_ flag keeping out
 * duplicates; Update compares each fresh answer with the stored visible_ flag, calls Notify only
 * on a change, then prunes the list. The list holds Ref handles, so a renderer destroyed between
 * passes or inside a callback reads as null.
 */
#include "platform/render/Visibility.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace quill::platform {

namespace {
std::vector<Ref<Renderer>>& tracked() {
    static std::vector<Ref<Renderer>> renderers;
    return renderers;
}

[[maybe_unused]] const bool registered = [] {
    Engine::AddStage(FrameStage::Render, [] { Visibility::Update(); });
    Engine::AddSceneEndHook([] { tracked().clear(); });
    return true;
}();

// With no cameras the views are empty, so even an enabled renderer counts as unseen.
bool Seen(const Renderer& renderer, const std::vector<Frustum>& views) {
    if (!renderer.isActiveAndEnabled()) return false;
    const Bounds bounds = renderer.bounds();
    for (const Frustum& view : views) {
        if (view.Intersects(bounds)) return true;
    }
    return false;
}

void Notify(GameObject* object, bool visible) {
    if (!object->activeInHierarchy()) return;
    // A callback may add or destroy components, so walk handles taken beforehand.
    const std::vector<Behaviour*> found = object->GetComponents<Behaviour>();
    const std::vector<Ref<Behaviour>> behaviours(found.begin(), found.end());
    for (const Ref<Behaviour>& behaviour : behaviours) {
        if (!behaviour) continue;
        if (visible)
            behaviour->OnBecameVisible();
        else
            behaviour->OnBecameInvisible();
    }
}
}  // namespace

void Visibility::Track(Renderer* renderer) {
    if (!renderer || renderer->tracked_) return;
    renderer->tracked_ = true;
    tracked().emplace_back(renderer);
}

void Visibility::Update() {
    std::vector<Frustum> views;
    for (const Camera* camera : Camera::allCameras()) views.push_back(camera->frustum());

    // By index: callbacks may enable renderers, which join at the end (and are seen this pass);
    // nothing leaves the list until the pass is over.
    auto& renderers = tracked();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i].get();
        if (!renderer) continue;
        const bool seen = Seen(*renderer, views);
        if (seen == renderer->visible_) continue;
        // Stored before the callbacks run: one of them may destroy the renderer, and the pointer
        // is not used after Notify.
        renderer->visible_ = seen;
        Notify(renderer->gameObject(), seen);
    }

    // A renderer that a callback disabled while visible_ is still true stays listed, so the next
    // pass can report the change. Clearing tracked_ lets Track add a dropped renderer again.
    std::erase_if(tracked(), [](const Ref<Renderer>& ref) {
        Renderer* renderer = ref.get();
        if (!renderer) return true;
        if (renderer->visible_ || renderer->isActiveAndEnabled()) return false;
        renderer->tracked_ = false;
        return true;
    });
}

}  // namespace quill::platform
