/*
 * Combines the groups on an object and its ancestors into one alpha, interactable or raycast
 * answer, and keeps the rect's group slot current. The three queries walk the transform chain
 * afresh on each call, while CanvasSystem reads only the slot that OnEnable and OnDisable manage.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(CanvasGroup, UIBehaviour) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents; `visit`
// returns false to stop early.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group) || group->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Two groups with alphas 0.5 and 0.4 compose to 0.2; no group at all leaves 1.
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupInteractable(const GameObject* object) {
    bool interactable = true;
    // The assignment is also what the walk gets back, so the first false ends it and stands as the
    // answer.
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { return interactable = group.interactable; });
    return interactable;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::OnEnable() {
    Claim(&RectTransform::Parts::group, this);
}

// CanvasSystem reads the slot without testing enabled(), so it has to be given up here.
void CanvasGroup::OnDisable() {
    Claim<CanvasGroup>(&RectTransform::Parts::group, nullptr);
}

}  // namespace quill::platform
