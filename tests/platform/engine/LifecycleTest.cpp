/*
 * Pins down when the engine calls Awake, OnEnable, Start, the updates, OnDisable and OnDestroy.
 * Tests build objects from Probe or a subclass, switch them on and off, run frames and compare the
 * shared Calls() list with the expected sequence. Many clear the list midway, so that a comparison
 * covers only the step in question. The last test looks at component searches instead, with and
 * without inactive objects.
 */
#include "EngineTestSupport.h"
#include "platform/engine/TypeBuilder.h"

namespace quill::platform::testing {

namespace {

using Sequence = std::vector<std::string>;

// Created before everything else, like the game manager.
class EarlyProbe : public Probe {};
// The lower number goes first: at -100 it awakes ahead of a plain Probe, which sets no priority.
QUILL_TYPE(EarlyProbe, Probe) {
    type.Priority(-100);
}

// Switches its own object off while it is created, as a trigger that starts disabled does.
class SelfDisabling : public Probe {
protected:
    void Awake() override {
        // Noted before the switch-off, so the sequence shows that Awake ran even though OnEnable
        // does not follow.
        Probe::Awake();
        gameObject()->SetActive(false);
    }
};
QUILL_TYPE(SelfDisabling, Probe) {}

}  // namespace

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, RunsTheCallbacksInEngineOrderAcrossActivation) {
    Probe* probe = Make<Probe>("A");
    // Both come from adding the component to an active object, before any frame has run; Start
    // waits for the first frame.
    EXPECT_EQ(Calls(), (Sequence{"probe.Awake", "probe.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Calls(), (Sequence{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update",
                                 "probe.LateUpdate"}));
    Calls().clear();
    probe->gameObject()->SetActive(false);
    Frames(1);
    probe->gameObject()->SetActive(true);
    Frames(1);
    // The frame spent inactive adds nothing, and switching back on repeats neither Awake nor
    // Start.
    EXPECT_EQ(Calls(),
              (Sequence{"probe.OnDisable", "probe.OnEnable", "probe.Update", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndHandlesReadNullAfter) {
    Probe* probe = Make<Probe>("A");
    Ref<Probe> ref(probe);
    Ref<GameObject> object(probe->gameObject());
    Frames(1);
    Calls().clear();
    Destroy(probe->gameObject());
    EXPECT_TRUE(ref) << "destruction is deferred";
    Frames(1);
    // The object still takes part in the frame that ends it, so its updates come before OnDisable.
    EXPECT_EQ(Calls(),
              (Sequence{"probe.Update", "probe.LateUpdate", "probe.OnDisable", "probe.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(object);
    EXPECT_EQ(scene->Find("/A"), nullptr);
}

TEST_F(LifecycleTest, ParentActivationCascadesButKeepsAChildsOwnSwitch) {
    GameObject* parent = scene->CreateGameObject("Parent");
    Probe* child = Make<Probe>("Child", parent->transform());
    child->label = "child";
    Probe* off = Make<Probe>("Off", parent->transform());
    off->label = "off";
    off->gameObject()->SetActive(false);
    // Also drops the Awake and OnEnable lines, which were written before the labels were set.
    Calls().clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    parent->SetActive(true);
    // Off is missing from the list because its own switch stays off whatever the parent does.
    EXPECT_EQ(Calls(), (Sequence{"child.OnDisable", "child.OnEnable"}));
    EXPECT_FALSE(off->gameObject()->activeInHierarchy());
}

TEST_F(LifecycleTest, AnInactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject* object = scene->CreateGameObject("Later");
    // Switched off before the component is added; on an active object Awake would run straight
    // away.
    object->SetActive(false);
    object->AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(Calls().empty());
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Calls(),
              (Sequence{"probe.Awake", "probe.OnEnable", "probe.OnDisable", "probe.OnEnable"}));
}

TEST_F(LifecycleTest, ADisabledBehaviourAwakesButStartsOnlyOnceEnabled) {
    GameObject* object = scene->CreateGameObject("A");
    object->SetActive(false);
    Probe* probe = object->AddComponent<Probe>();
    // Awake depends on the object being active, while OnEnable and Start also need the behaviour's
    // own switch.
    probe->SetEnabled(false);
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(Calls(), (Sequence{"probe.Awake"}));
    probe->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Calls(), (Sequence{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update",
                                 "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, CreationPriorityAwakesEarlyTypesFirst) {
    // While activation is held, added components do not awake, so on release priority decides and
    // not creation order. Without the hold, First would awake as soon as its Probe was added, and
    // before its label was set.
    scene->HoldActivation();
    GameObject* first = scene->CreateGameObject("First");
    first->AddComponent<Probe>()->label = "plain";
    GameObject* second = scene->CreateGameObject("Second");
    second->AddComponent<EarlyProbe>()->label = "early";
    scene->ReleaseActivation();
    EXPECT_EQ(Calls(),
              (Sequence{"early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable"}));
}

TEST_F(LifecycleTest, AnObjectSwitchedOffInAwakeIsNotEnabledUntilActivated) {
    // The hold lets the label be set before Awake runs, so the line reads "trigger.Awake".
    scene->HoldActivation();
    GameObject* object = scene->CreateGameObject("Trigger");
    object->AddComponent<SelfDisabling>()->label = "trigger";
    scene->ReleaseActivation();
    EXPECT_EQ(Calls(), (Sequence{"trigger.Awake"}));
    object->SetActive(true);
    EXPECT_EQ(Calls(), (Sequence{"trigger.Awake", "trigger.OnEnable"}));
}

TEST_F(LifecycleTest, BehavioursCreatedDuringUpdateStartOnTheNextFrame) {
    // Being local to the test and not registered as a type, it is handed to AddComponent as a
    // ready-made object. Its Update replaces Probe's and notes nothing.
    struct Spawner : Probe {
        void Update() override {
            // Spawns once only, so the second frame's calls concern a single new object.
            if (spawned) return;
            spawned = true;
            scene()->CreateGameObject("Spawned")->AddComponent<Probe>()->label = "spawned";
        }
        Scene* scene() { return gameObject()->scene(); }
        bool spawned = false;
    };
    scene->CreateGameObject("Spawner")->AddComponent(std::make_unique<Spawner>());
    Calls().clear();
    Frames(1);
    // A copy, because Calls() goes on growing in the next frame.
    const Sequence afterFirst = Calls();
    EXPECT_EQ(std::count(afterFirst.begin(), afterFirst.end(), "spawned.Update"), 0);
    Frames(1);
    const Sequence afterSecond = Calls();
    auto start = std::find(afterSecond.begin(), afterSecond.end(), "spawned.Start");
    auto update = std::find(afterSecond.begin(), afterSecond.end(), "spawned.Update");
    ASSERT_NE(start, afterSecond.end());
    // Both iterators point into the same copy, so comparing them compares the order of the calls.
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, FindsComponentsInChildrenAndParentsWithAndWithoutInactive) {
    GameObject* root = scene->CreateGameObject("Root");
    GameObject* mid = scene->CreateGameObject("Mid", root->transform());
    Probe* leaf = Make<Probe>("Leaf", mid->transform());
    EarlyProbe* early = Make<EarlyProbe>("Early", root->transform());
    // Makes Leaf inactive through its parent while Early, directly below Root, stays active.
    mid->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Probe>(), early) << "subclasses match, inactive skipped";
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    // The search starts at the object itself, so with inactive ones included Leaf finds its own
    // Probe.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(true), leaf);
    EXPECT_EQ(FindObjectOfType<EarlyProbe>(), early);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
    // Only the object's own components count here, and Root has none.
    EXPECT_EQ(root->GetComponent("Probe"), nullptr);
    EXPECT_EQ(early->gameObject()->GetComponent("Probe"), early) << "by type name, bases match";
}

}  // namespace quill::platform::testing
