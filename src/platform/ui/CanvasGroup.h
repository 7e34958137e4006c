// Opacity and press handling for an element and everything below it. Groups compose down the
// tree: alphas multiply, interactable and blocksRaycasts hold only if every group says so,
// up to a group that ignores its parents.
#pragma once

#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class GameObject;

class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The composed values for an object from the enabled groups on it and above it.
    static float GroupAlpha(const GameObject* object);
    static bool GroupInteractable(const GameObject* object);
    static bool GroupBlocksRaycasts(const GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform
