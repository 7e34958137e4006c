/*
 * Keeps a process-wide list of the enabled areas, ordered by when each was enabled, and picks from
 * its back the one in force. OnEnable and OnDisable maintain the list, and current() filters it
 * anew at each call. The area it returns then supplies its screen bounds and its checked scale.
 */
#include "platform/ui/FocusArea.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill::platform {

namespace {

std::vector<Ref<FocusArea>>& enabledAreas() {
    static std::vector<Ref<FocusArea>> areas;
    return areas;
}

[[maybe_unused]] const bool registered = [] {
    // The static list outlives a scene, so it is emptied here rather than carried into the next
    // one.
    Engine::AddSceneEndHook([] { enabledAreas().clear(); });
    return true;
}();

}  // namespace

QUILL_TYPE(FocusArea, UIBehaviour) {
    type.Field("outsideScale", &FocusArea::outsideScale)
        .Field("outsideColor", &FocusArea::outsideColor);
}

void FocusArea::OnEnable() {
    // Erasing first prevents a double entry and moves an area enabled again to the back.
    std::erase(enabledAreas(), this);
    enabledAreas().emplace_back(this);
}

void FocusArea::OnDisable() {
    std::erase(enabledAreas(), this);
}

FocusArea* FocusArea::current() {
    const auto& areas = enabledAreas();
    for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
        FocusArea* area = it->get();
        // An area that fails a check is passed over, so one enabled earlier can take its place.
        if (area && area->isActiveAndEnabled() && area->rectTransform() &&
            CanvasSystem::CanvasOf(area->rectTransform()))
            return area;
    }
    return nullptr;
}

Rect FocusArea::ScreenBounds() const {
    const ScreenQuad quad = RectTransformUtility::ScreenQuadOf(rectTransform());
    // Taking the extremes of all four corners gives a turned rect its enclosing upright box.
    Vector2 lo = quad.Corner(0), hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, quad.Corner(i));
        hi = Vector2::Max(hi, quad.Corner(i));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

float FocusArea::Scale() {
    // NaN fails this test too and falls back to 1.
    if (outsideScale > 0.0f && outsideScale <= 1.0f) return outsideScale;
    if (!warned_)
        Log::Info(
            "{}: FocusArea: outsideScale {} is not above 0 and at most 1; the world is "
            "drawn sharp everywhere",
            Scene::PathOf(gameObject()), outsideScale);
    warned_ = true;
    return 1.0f;
}

}  // namespace quill::platform
