/*
 * Owns the object tree and drives its behaviours from creation to destruction. Changes to the tree
 * go through RefreshActivation, which first works out who becomes active or inactive and then runs
 * the callbacks; enabling a behaviour puts it in the update list and queues its Start. Callbacks
 * may create, disable or destroy objects at almost any point, so the code holds Refs, checks state
 * again after each call and leaves holes in the update list instead of shifting it. Destruction is
 * queued by Destroy and carried out by FlushDestroys. Instantiate builds the whole copy with
 * activation held, then fills in its fields.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scheduler.h"

namespace quill::platform {

namespace {
Scene* activeScene = nullptr;

// A type without registered TypeInfo sorts as priority 0.
int PriorityOf(const Behaviour* behaviour) {
    const TypeInfo* type = TypeRegistry::TypeOf(*behaviour);
    return type ? type->priority : 0;
}

// "#N" as an index into `count` children ("#-1" the last); -1 when it is not one.
int ParseIndex(std::string_view part, int count) {
    // The two negative results differ for ChildByPart: -2 means the part is no index and is tried
    // as a name, -1 means an index out of range. With 3 children, "#-1" gives 2, "#3" gives -1 and
    // "#x" gives -2.
    if (part.size() < 2 || part[0] != '#') return -2;
    int index = 0;
    auto result = std::from_chars(part.data() + 1, part.data() + part.size(), index);
    if (result.ec != std::errc{} || result.ptr != part.data() + part.size()) return -2;
    if (index < 0) index += count;
    return index >= 0 && index < count ? index : -1;
}

Transform* ChildByPart(const ChildList& children, std::string_view part) {
    const int index = ParseIndex(part, static_cast<int>(children.size()));
    if (index >= 0) return children[static_cast<std::size_t>(index)];
    // An index out of range ends the search; it is not tried as a name.
    if (index == -1) return nullptr;
    for (Transform* child : children) {
        if (child->gameObject()->name == part) return child;
    }
    return nullptr;
}
}  // namespace

// Parents come before their children in the result, so the object itself is first.
void Scene::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform_->children_) CollectSubtree(child->gameObject(), out);
}

Scene::Scene() = default;

Scene::~Scene() {
    tearingDown_ = true;
    // OnDestroy callbacks may create new roots, so the teardown repeats until none are left, for
    // at most 16 rounds. Each round walks a copy because destroying a root changes roots_.
    for (int guard = 0; guard < 16 && !roots_.empty(); ++guard) {
        std::vector<Transform*> roots = roots_;
        for (Transform* root : roots) DestroyObjectNow(root->gameObject());
    }
    // Cleared last, so that callbacks run by the teardown can still reach the scene through
    // active().
    if (activeScene == this) activeScene = nullptr;
}

Scene* Scene::active() {
    return activeScene;
}
void Scene::SetActive(Scene* scene) {
    activeScene = scene;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent,
                                    const TypeInfo* transformType) {
    auto object = std::make_unique<GameObject>();
    GameObject* raw = object.get();
    raw->name = std::move(name);
    raw->scene_ = this;
    std::unique_ptr<Component> transform;
    if (transformType && transformType->createComponent)
        transform = transformType->createComponent();
    // A type that creates something other than a Transform falls back to a plain one, which keeps
    // the cast below valid and gives the object a transform in every case.
    if (!dynamic_cast<Transform*>(transform.get())) transform = std::make_unique<Transform>();
    raw->transform_ = static_cast<Transform*>(transform.get());
    transform->gameObject_ = raw;
    raw->components_.push_back(std::move(transform));
    owned_.emplace(raw, std::move(object));
    // Marked before the refresh below, which then leaves the object inactive until
    // ReleaseActivation.
    if (holdDepth_ > 0) {
        raw->held_ = true;
        held_.emplace_back(raw);
    }
    if (parent) {
        raw->transform_->AttachTo(parent, static_cast<int>(parent->children_.size()));
    } else {
        InsertRoot(raw->transform_, static_cast<int>(roots_.size()));
    }
    // Settles activeInHierarchy_ now, because ComponentAdded wakes a behaviour at once on an
    // active object and leaves it for later on an inactive one.
    RefreshActivation({raw});
    return raw;
}

void Scene::InsertRoot(Transform* root, int index) {
    // With 3 roots, an index of -1 becomes 0 and 7 becomes 3, which appends.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, root);
}

void Scene::RemoveRoot(Transform* root) {
    std::erase(roots_, root);
}

GameObject* Scene::Find(std::string_view path) const {
    return Find(path, nullptr);
}

// Walks the path one part at a time, moving `at` through the tree. From /A/B, "../C" climbs to A
// and then finds its child C. Climbing above a root or missing a part returns null, and an empty
// path returns `from` itself.
GameObject* Scene::Find(std::string_view path, const GameObject* from) const {
    const bool absolute = !path.empty() && path.front() == '/';
    if (!absolute && !from) return nullptr;
    const Transform* at = absolute ? nullptr : from->transform();
    bool first = true;
    while (!path.empty()) {
        // Leading and doubled slashes are skipped, so "/A//B" equals "/A/B".
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part == ".") continue;
        // There is no Transform above the roots, so the first part of an absolute path is looked
        // up in the root list.
        if (absolute && first) {
            first = false;
            at = ChildByPart(roots(), part);
        } else if (part == "..") {
            at = at->parent();
        } else {
            at = ChildByPart(at->children(), part);
        }
        if (!at) return nullptr;
    }
    return at ? at->gameObject() : nullptr;
}

// Builds the path from the leaf upwards: "/C", then "/B/C", then "/A/B/C". Siblings of the same
// name share a path, and Find returns the first of them.
std::string Scene::PathOf(const GameObject* object) {
    if (!object) return "(none)";
    std::string path;
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        path.insert(0, "/" + t->gameObject()->name);
    }
    return path;
}

// ----- activation and lifecycle -----

void Scene::Collect(GameObject* object, bool parentActive, std::vector<Ref<Behaviour>>& enable,
                    std::vector<Ref<Behaviour>>& disable) {
    // Updates the active flags for a subtree and gathers the affected behaviours without running
    // their callbacks, so that the walk is not disturbed by changes to the tree. An object is
    // active when its own flag is set, it is not held and its parent is active.
    const bool desired = object->activeSelf_ && !object->held_ && parentActive;
    if (desired != object->activeInHierarchy_) {
        object->activeInHierarchy_ = desired;
        for (auto& component : object->components_) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (!behaviour) continue;
            if (desired) {
                // Behaviours that are switched off are gathered too, because Awake depends on the
                // object being active and not on enabled_.
                enable.emplace_back(behaviour);
            } else {
                if (behaviour->enabledState_) disable.emplace_back(behaviour);
                RoutineScheduler::StopAll(behaviour);
            }
        }
    }
    for (Transform* child : object->transform_->children_) {
        Collect(child->gameObject(), desired, enable, disable);
    }
}

// Runs in three steps: Collect updates all flags, then the OnDisable calls are made, then Awake
// and OnEnable. Callbacks therefore see the new active state of the whole subtree.
void Scene::RefreshActivation(const std::vector<GameObject*>& roots) {
    std::vector<Ref<Behaviour>> enable, disable;
    for (GameObject* root : roots) {
        Transform* parent = root->transform_->parent_;
        // A root has no parent to switch it off, so it counts as having an active one.
        Collect(root, parent ? parent->gameObject()->activeInHierarchy_ : true, enable, disable);
    }
    for (auto& behaviour : disable) {
        if (behaviour && behaviour->enabledState_) DisableBehaviour(behaviour.get());
    }
    // Lower priorities wake first and equal ones keep the order of the hierarchy: priorities 0,
    // -5, 0 run as the second, the first, the third.
    std::stable_sort(enable.begin(), enable.end(),
                     [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                         return PriorityOf(a.get()) < PriorityOf(b.get());
                     });
    for (auto& ref : enable) {
        // The Awake or OnEnable of an earlier behaviour may have destroyed this one or deactivated
        // its object.
        if (!ref || !ref->gameObject()->activeInHierarchy_) continue;
        if (!ref->awoken_) {
            // Set before the call, so that an activation change made inside Awake does not run it
            // a second time.
            ref->awoken_ = true;
            ref->Awake();
        }
        // Checked again because Awake itself may have destroyed, deactivated, disabled or already
        // enabled the behaviour.
        if (ref && ref->gameObject()->activeInHierarchy_ && ref->enabled_ && !ref->enabledState_) {
            EnableBehaviour(ref.get());
        }
    }
}

// enabledState_ records which of OnEnable and OnDisable ran last, while enabled_ is the setting
// asked for. The state, the update slot and the Start queue are all settled before OnEnable, so a
// callback that disables the behaviour again finds them consistent.
void Scene::EnableBehaviour(Behaviour* behaviour) {
    behaviour->enabledState_ = true;
    AddToUpdates(behaviour);
    if (!behaviour->started_ && !behaviour->startQueued_) {
        behaviour->startQueued_ = true;
        startQueue_.emplace_back(behaviour);
    }
    behaviour->OnEnable();
}

void Scene::DisableBehaviour(Behaviour* behaviour) {
    behaviour->enabledState_ = false;
    RemoveFromUpdates(behaviour);
    behaviour->OnDisable();
}

void Scene::AddToUpdates(Behaviour* behaviour) {
    if (behaviour->updateSlot_ >= 0) return;
    behaviour->updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(behaviour);
}

// Empties the slot instead of erasing it, which keeps the other slot numbers and a running pass
// valid. Removing B from A, B, C leaves A, null, C; CompactUpdates later closes the gap and C
// moves from slot 2 to slot 1.
void Scene::RemoveFromUpdates(Behaviour* behaviour) {
    if (behaviour->updateSlot_ < 0) return;
    updateList_[behaviour->updateSlot_] = nullptr;
    behaviour->updateSlot_ = -1;
    ++updateHoles_;
}

void Scene::CompactUpdates() {
    // Waits for the outermost update pass, since closing holes would make a loop skip behaviours.
    if (updatingDepth_ > 0 || updateHoles_ == 0) return;
    std::erase(updateList_, nullptr);
    for (size_t i = 0; i < updateList_.size(); ++i)
        updateList_[i]->updateSlot_ = static_cast<int>(i);
    updateHoles_ = 0;
}

void Scene::ComponentAdded(GameObject* object, Component* component) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    // On an inactive or held object Awake is left to RefreshActivation, when the object becomes
    // active.
    if (!behaviour || !object->activeInHierarchy_) return;
    behaviour->awoken_ = true;
    behaviour->Awake();
    if (Ref<Behaviour>(behaviour) && object->activeInHierarchy_ && behaviour->enabled_ &&
        !behaviour->enabledState_) {
        EnableBehaviour(behaviour);
    }
}

void Scene::HoldActivation() {
    ++holdDepth_;
}

void Scene::ReleaseActivation() {
    // Holds nest, so the last release does the work; a release without a hold does nothing.
    if (holdDepth_ == 0 || --holdDepth_ > 0) return;
    // Taken out of the member first, because callbacks run below may hold and create objects
    // again.
    std::vector<Ref<GameObject>> held = std::move(held_);
    held_.clear();
    std::vector<GameObject*> roots;
    for (auto& object : held) {
        if (!object) continue;
        Transform* parent = object->transform_->parent_;
        // An object under a held parent is reached through that parent. If A and its child B were
        // both created under the hold, the roots are just A. This test reads held_, so it has to
        // come before the flags are cleared.
        if (!parent || !parent->gameObject()->held_) roots.push_back(object.get());
    }
    // All flags go before the refresh, since Collect would keep a child that is still held
    // inactive.
    for (auto& object : held) {
        if (object) object->held_ = false;
    }
    RefreshActivation(roots);
}

void Scene::RunStarts() {
    // The size is read each round, so a behaviour enabled by another's Start gets its own Start in
    // the same call. The Ref is copied because the queue may reallocate meanwhile.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Ref<Behaviour> behaviour = startQueue_[i];
        if (!behaviour) continue;
        // Cleared even when the behaviour is now disabled, so that enabling it later queues its
        // Start again.
        behaviour->startQueued_ = false;
        if (behaviour->enabledState_ && !behaviour->started_) {
            behaviour->started_ = true;
            behaviour->Start();
        }
    }
    startQueue_.clear();
}

void Scene::RunUpdates() {
    RunEach(&Behaviour::Update);
}

void Scene::RunLateUpdates() {
    RunEach(&Behaviour::LateUpdate);
}

// Behaviours enabled while the pass runs wait for their Start; disabled ones leave holes
// that are closed after it.
void Scene::RunEach(void (Behaviour::*callback)()) {
    ++updatingDepth_;
    // Behaviours added during the pass land beyond this count and are left for the next one.
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = updateList_[i];
        if (behaviour && behaviour->started_) (behaviour->*callback)();
    }
    --updatingDepth_;
    CompactUpdates();
}

// ----- destruction -----

void Scene::Destroy(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        // A second request for the same object is dropped here. A component may be queued twice,
        // but its Ref is empty by the second turn in FlushDestroys.
        if (object->destroyQueued_) return;
        object->destroyQueued_ = true;
    } else if (dynamic_cast<Transform*>(target)) {
        Log::Info("Destroy: a Transform cannot be destroyed on its own ({})",
                  PathOf(static_cast<Transform*>(target)->gameObject()));
        return;
    }
    destroyQueue_.emplace_back(target);
}

void Scene::FlushDestroys() {
    // OnDestroy callbacks may queue more objects, which are handled in further rounds of the same
    // flush. After 64 rounds the remainder stays queued for the next flush.
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        std::vector<Ref<Object>> batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& target : batch) {
            if (target) DestroyImmediate(target.get());
        }
    }
}

void Scene::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(component);
    }
}

namespace {
void EndBehaviour(Behaviour* behaviour) {
    // Called after OnDisable and before OnDestroy, so it also ends what OnDisable started.
    RoutineScheduler::StopAll(behaviour);
    Scheduler::Cancel(behaviour);
}
}  // namespace

void Scene::DestroyComponentNow(Component* component) {
    if (dynamic_cast<Transform*>(component)) return;
    GameObject* object = component->gameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        if (behaviour->enabledState_) DisableBehaviour(behaviour);
        EndBehaviour(behaviour);
        // A behaviour that was not woken gets no OnDestroy. Clearing the flag first keeps a nested
        // destroy from calling it twice.
        if (behaviour->awoken_) {
            behaviour->awoken_ = false;
            behaviour->OnDestroy();
        }
        // Does nothing if the slot is already free; it matters when OnDestroy enabled the
        // behaviour again.
        RemoveFromUpdates(behaviour);
    }
    if (!component->IsAlive()) return;
    component->MarkDead();
    auto& list = object->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

// Takes the subtree down in phases: OnDisable for all, OnDestroy for all, detach, mark dead, free.
// During the callbacks every object of the subtree still exists, so they can look at each other.
void Scene::DestroyObjectNow(GameObject* root) {
    if (root->dying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    // Set on the whole subtree before any callback, so destroying one of its objects from a
    // callback returns at once.
    for (GameObject* object : subtree) object->dying_ = true;

    for (auto& object : refs) {
        if (!object) continue;
        object->activeInHierarchy_ = false;
        // Walked by index with the size read again, because a callback may add components and
        // reallocate the list.
        for (size_t i = 0; i < object->components_.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (behaviour && behaviour->enabledState_) DisableBehaviour(behaviour);
        }
    }
    for (auto& object : refs) {
        if (!object) continue;
        for (size_t i = 0; i < object->components_.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (!behaviour) continue;
            EndBehaviour(behaviour);
            RemoveFromUpdates(behaviour);
            if (behaviour->awoken_) {
                behaviour->awoken_ = false;
                behaviour->OnDestroy();
            }
        }
    }

    // Detaching the root takes the rest of the subtree out with it.
    root->transform_->DetachFromParent();
    // Everything in the subtree reads as gone before any of it is freed.
    for (auto& object : refs) {
        if (!object) continue;
        for (auto& component : object->components_) component->MarkDead();
    }
    for (GameObject* object : subtree) {
        if (object->IsAlive()) object->MarkDead();
    }
    for (GameObject* object : subtree) owned_.erase(object);
}

// ----- copies -----

namespace {
struct ClonePair {
    const Component* source;
    Component* copy;
};
}  // namespace

// Works in two passes. The first creates all objects and components and records each original with
// its copy in `remap`; the second copies the fields. A field of A that points at its child B can
// thus be turned to the copy of B, whichever was created first.
GameObject* Scene::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    HoldActivation();
    std::unordered_map<const Object*, Object*> remap;
    std::vector<ClonePair> pairs;

    struct Cloner {
        Scene& scene;
        std::unordered_map<const Object*, Object*>& remap;
        std::vector<ClonePair>& pairs;
        GameObject* Clone(const GameObject* source, Transform* parent) {
            GameObject* copy = scene.CreateGameObject(source->name, parent,
                                                      TypeRegistry::TypeOf(*source->transform()));
            copy->layer = source->layer;
            copy->tag = source->tag;
            // Set directly, without a refresh: the copy is held, and ReleaseActivation works out
            // its active state.
            copy->activeSelf_ = source->activeSelf_;
            remap[source] = copy;
            remap[source->transform()] = copy->transform();
            pairs.push_back({source->transform(), copy->transform()});
            for (auto& component : source->components()) {
                // CreateGameObject already made the transform, and it was paired above.
                if (component.get() == source->transform()) continue;
                const TypeInfo* type = TypeRegistry::TypeOf(*component);
                if (!type || !type->createComponent) {
                    Log::Info("Instantiate: {} has a component that cannot be copied",
                              Scene::PathOf(source));
                    continue;
                }
                Component* added = copy->AddComponent(type->createComponent());
                remap[component.get()] = added;
                pairs.push_back({component.get(), added});
            }
            for (Transform* child : source->transform()->children()) {
                Clone(child->gameObject(), copy->transform());
            }
            return copy;
        }
    } cloner{*this, remap, pairs};
    GameObject* copy = cloner.Clone(original, parent);

    WriteContext write;
    write.refs = WriteContext::Refs::Pointers;
    ReadContext read;
    read.file = "Instantiate";
    read.remap = &remap;
    read.pointerRefs = true;
    for (const ClonePair& pair : pairs) {
        const TypeInfo* type = TypeRegistry::TypeOf(*pair.source);
        if (!type) continue;
        read.holder = pair.copy->gameObject();
        read.objectPath = PathOf(pair.source->gameObject());
        type->ForEachField([&](const FieldInfo& field) {
            if (field.derived) return;
            // One field that fails is logged and the others are still copied.
            try {
                field.write(static_cast<Object*>(pair.copy),
                            Json(field.read(static_cast<const Object*>(pair.source), write)), read);
            } catch (const std::exception& error) {
                read.Warn(type->name + "." + field.name + ": " + error.what());
            }
        });
    }
    // Without a parent the copy is put at the original's position and rotation; with one it stays
    // where the copied fields place it. Both happen before the release, so Awake sees the final
    // place and fields.
    if (!parent) {
        copy->transform()->SetPositionAndRotation(original->transform()->position(),
                                                  original->transform()->rotation());
    }
    // Under an outer hold the copy stays inactive until that hold ends too.
    ReleaseActivation();
    return copy;
}

void Destroy(Object* target) {
    if (Scene* scene = Scene::active()) scene->Destroy(target);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    // The copy goes into the original's own scene, which need not be the active one.
    Scene* scene = original ? original->scene() : Scene::active();
    return scene ? scene->Instantiate(original, parent) : nullptr;
}

}  // namespace quill::platform
