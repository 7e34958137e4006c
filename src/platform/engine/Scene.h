// The one loaded scene: owns every GameObject, runs the lifecycle (Awake, OnEnable, Start,
// Update, LateUpdate, OnDisable, OnDestroy), finds objects by path and copies subtrees.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"

namespace quill::platform {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that game code sees through Destroy, Instantiate and FindObjectOfType.
    static Scene* active();
    static void SetActive(Scene* scene);

    std::string file;  // the scene file it was loaded from, for Restart and diagnostics

    // `transformType` picks a Transform subclass (the UI's RectTransform).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr,
                                 const TypeInfo* transformType = nullptr);
    // Without the roots handed to Destroy, as Transform::children.
    ChildList roots() const { return ChildList(roots_); }
    std::size_t objectCount() const { return owned_.size(); }

    // "/A/B/C" or "A/B/C" from the roots; a part may be "#N" (child N, "#-1" the last).
    // Inactive objects are found too; objects handed to Destroy are not.
    GameObject* Find(std::string_view path) const;
    // Absolute when `path` starts with "/", otherwise below `from` ("../" climbs).
    GameObject* Find(std::string_view path, const GameObject* from) const;
    static std::string PathOf(const GameObject* object);

    // A deep copy of `original` with its components' fields, as the last child of `parent`
    // (or the last root). References into the copied subtree point at the copies.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

    // At the end of the frame; a Transform cannot be destroyed on its own. A GameObject
    // leaves the hierarchy that look-ups see at once (so that a new object of its name is
    // the one found), while its behaviours finish the frame.
    void Destroy(Object* target);
    void DestroyImmediate(Object* target);
    void FlushDestroys();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : roots()) {
            if (T* found = root->gameObject()->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Transform* root : roots()) {
            auto more = root->gameObject()->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }

    // While held, new objects stay out of the lifecycle; Release runs it for all of them,
    // Awake in creation priority order.
    void HoldActivation();
    void ReleaseActivation();

    // Frame loop stages.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    std::size_t updateCount() const { return updateList_.size() - updateHoles_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    void RefreshActivation(const std::vector<GameObject*>& roots);
    void Collect(GameObject* object, bool parentActive, std::vector<Ref<Behaviour>>& enable,
                 std::vector<Ref<Behaviour>>& disable);
    void EnableBehaviour(Behaviour* behaviour);
    void DisableBehaviour(Behaviour* behaviour);
    void AddToUpdates(Behaviour* behaviour);
    void RemoveFromUpdates(Behaviour* behaviour);
    void CompactUpdates();
    void RunEach(void (Behaviour::*callback)());
    void ComponentAdded(GameObject* object, Component* component);
    void DestroyComponentNow(Component* component);
    void DestroyObjectNow(GameObject* object);
    // The object and everything below it, children waiting for destruction included.
    static void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
    void RemoveRoot(Transform* root);
    void InsertRoot(Transform* root, int index);

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> updateList_;
    std::size_t updateHoles_ = 0;
    int updatingDepth_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    int holdDepth_ = 0;
    std::vector<Ref<GameObject>> held_;
    bool tearingDown_ = false;
};

// Game code reaches the active scene through these.
void Destroy(Object* target);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Scene* scene = Scene::active();
    return scene ? scene->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Scene* scene = Scene::active();
    return scene ? scene->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace quill::platform
