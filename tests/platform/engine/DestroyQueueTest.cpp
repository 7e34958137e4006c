/*
 * Checks that Destroy hides an object from look-ups at once while the object itself lives on to
 * the end of the frame. Each test starts from a List with children a, b and c, queues some of them
 * and compares what paths, child lists, sibling indices and searches by type return before the
 * next Frames call. That call carries out the destruction, after which Ref handles read null and
 * the object count drops.
 */
#include "EngineTestSupport.h"

namespace quill::platform::testing {

namespace {

using Sequence = std::vector<std::string>;

// Walks the list with its iterators, so comparing names also checks that iteration skips queued
// children.
std::vector<std::string> Names(const ChildList& list) {
    std::vector<std::string> names;
    for (Transform* child : list) names.push_back(child->gameObject()->name);
    return names;
}

}  // namespace

// An object handed to Destroy lives to the frame's end, but from the call on the hierarchy
// that look-ups see no longer holds it: a new object of its name is the one found.
class DestroyQueue : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        list = scene->CreateGameObject("List");
        // Children are appended in creation order, which gives a, b and c the indices 0, 1 and 2.
        for (const char* name : {"a", "b", "c"}) scene->CreateGameObject(name, list->transform());
    }
    // Goes through a path look-up, so ask only for a child that is not queued: for a queued one
    // Find gives null, which is dereferenced here.
    Transform* Child(const char* name) {
        return scene->Find(std::string("/List/") + name)->transform();
    }

    GameObject* list = nullptr;
};

TEST_F(DestroyQueue, LookUpsPassADestroyedChildByAtOnce) {
    GameObject* b = scene->Find("/List/b");
    // Taken before Destroy to tell when the object really ends. The raw pointer b must not be used
    // after Frames below; held can still be asked.
    Ref<GameObject> held(b);
    Destroy(b);
    GameObject* fresh = scene->CreateGameObject("b", list->transform());
    Transform* lists = list->transform();

    EXPECT_TRUE(held) << "it lives to the frame's end";
    EXPECT_TRUE(b->IsDestroyQueued());
    EXPECT_EQ(scene->Find("/List/b"), fresh) << "the new one of its name";
    EXPECT_EQ(lists->Find("b"), fresh->transform());
    EXPECT_EQ(lists->childCount(), 3);
    // The new b comes last and does not take over the old one's slot.
    EXPECT_EQ(Names(lists->children()), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(lists->children().size(), 3u);
    EXPECT_FALSE(lists->children().empty());
    // A number after # counts visible children, from the end when negative. With three of them #-1
    // is index 2 and #-3 is index 0, while #3 and #-4 fall outside and find nothing.
    const std::pair<const char*, const char*> paths[] = {{"/List/#0", "a"},
                                                         {"/List/#1", "c"},
                                                         {"/List/#2", "b"},
                                                         {"/List/#-1", "b"},
                                                         {"/List/#-3", "a"}};
    for (auto& [path, name] : paths) {
        ASSERT_NE(scene->Find(path), nullptr) << path;
        EXPECT_EQ(scene->Find(path)->name, name) << path;
    }
    EXPECT_EQ(scene->Find("/List/#3"), nullptr);
    EXPECT_EQ(scene->Find("/List/#-4"), nullptr);
    const std::pair<int, const char*> indices[] = {{0, "a"}, {1, "c"}, {2, "b"}};
    for (auto& [index, name] : indices)
        EXPECT_EQ(lists->GetChild(index)->gameObject()->name, name) << index;
    EXPECT_EQ(lists->GetChild(3), nullptr);
    // Unlike a path, GetChild does not count from the end.
    EXPECT_EQ(lists->GetChild(-1), nullptr);
    EXPECT_EQ(lists->children().back(), fresh->transform());
    // Only a and c stand before it; counting the queued b would give 3.
    EXPECT_EQ(fresh->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(b->transform()->parent(), lists) << "it keeps its place in the world";

    Frames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(lists->childCount(), 3);
    EXPECT_EQ(scene->Find("/List/b"), fresh);
}

TEST_F(DestroyQueue, ClearingAListWhileWalkingItLeavesItEmptyAtOnce) {
    Transform* lists = list->transform();
    // Each Destroy shrinks the visible list during the walk, yet the loop must still reach all
    // three children.
    for (Transform* child : lists->children()) Destroy(child->gameObject());
    EXPECT_EQ(lists->childCount(), 0);
    EXPECT_TRUE(lists->children().empty());
    EXPECT_EQ(lists->children().front(), nullptr);
    EXPECT_EQ(lists->children().back(), nullptr);
    EXPECT_EQ(scene->Find("/List/#-1"), nullptr);
    GameObject* next = scene->CreateGameObject("a", list->transform());
    EXPECT_EQ(lists->GetChild(0), next->transform());
    EXPECT_EQ(scene->Find("/List/a"), next);
    Frames(1);
    EXPECT_EQ(Names(lists->children()), std::vector<std::string>{"a"});
    EXPECT_EQ(scene->objectCount(), 2u) << "List, the new a and nothing else";
}

TEST_F(DestroyQueue, SiblingIndicesCountOnlyWhatLookUpsSee) {
    Transform* lists = list->transform();
    Destroy(Child("a")->gameObject());
    EXPECT_EQ(Child("b")->GetSiblingIndex(), 0);
    EXPECT_EQ(Child("c")->GetSiblingIndex(), 1);
    Child("c")->SetAsFirstSibling();
    EXPECT_EQ(Names(lists->children()), (std::vector<std::string>{"c", "b"}));
    Child("c")->SetSiblingIndex(1);
    EXPECT_EQ(Names(lists->children()), (std::vector<std::string>{"b", "c"}));
    // An index past the end means the last place: b, c becomes c, b.
    Child("b")->SetSiblingIndex(5);
    EXPECT_EQ(Names(lists->children()), (std::vector<std::string>{"c", "b"}));
    Child("b")->SetAsFirstSibling();
    Child("c")->SetAsLastSibling();
    EXPECT_EQ(Names(lists->children()), (std::vector<std::string>{"b", "c"}));
}

TEST_F(DestroyQueue, RootsAndSearchesByTypeLeaveADestroyedObjectOut) {
    Probe* probe = Make<Probe>("Prober");
    Probe* inside = Make<Probe>("Inner", list->transform());
    Frames(1);
    // Drops the calls from creation and the first frame, leaving only those of the frame that
    // destroys.
    Calls().clear();
    Destroy(probe->gameObject());
    Destroy(list);
    EXPECT_EQ(scene->Find("/Prober"), nullptr);
    EXPECT_EQ(scene->Find("/List/a"), nullptr) << "below a destroyed object";
    EXPECT_TRUE(inside->gameObject()->IsDestroyQueued()) << "through its parent";
    EXPECT_TRUE(scene->roots().empty());
    // Passing true takes in inactive objects too, so a null here comes from the queue and not from
    // activation.
    EXPECT_EQ(scene->FindObjectOfType<Probe>(true), nullptr);
    EXPECT_TRUE(scene->FindObjectsOfType<Probe>(true).empty());
    Frames(1);
    // Both probes still get a full frame of updates. The endings are then grouped by object: one
    // probe's OnDisable and OnDestroy come before the other's.
    EXPECT_EQ(Calls(), (Sequence{"probe.Update", "probe.Update", "probe.LateUpdate",
                                 "probe.LateUpdate", "probe.OnDisable", "probe.OnDestroy",
                                 "probe.OnDisable", "probe.OnDestroy"}))
        << "the frame ends for them as for every other";
    EXPECT_EQ(scene->objectCount(), 0u);
}

// A child waiting for destruction still belongs to its parent: a parent destroyed first takes
// it along, and one moved elsewhere stays out of sight there.
TEST_F(DestroyQueue, AWaitingChildEndsWithItsParentOrWhereverItWasMoved) {
    GameObject* a = scene->Find("/List/a");
    Ref<GameObject> b(scene->Find("/List/b"));
    Ref<GameObject> c(scene->Find("/List/c"));
    Destroy(b.get());
    Destroy(c.get());
    GameObject* other = scene->CreateGameObject("Other");
    c->transform()->SetParent(other->transform());
    EXPECT_EQ(other->transform()->childCount(), 0) << "still on its way out";
    EXPECT_EQ(c->transform()->parent(), other->transform());
    // Moving a queued child to the front does not bring it back into view, so index 0 is still a.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(list->transform()->GetChild(0), a->transform());

    // Takes a and b along at once, leaving the pointer a dangling. c now hangs below Other and
    // waits for the frame's end.
    scene->DestroyImmediate(list);
    EXPECT_FALSE(b) << "ended with its parent";
    EXPECT_TRUE(c);
    Frames(1);
    EXPECT_FALSE(c);
    EXPECT_EQ(scene->objectCount(), 1u);
}

}  // namespace quill::platform::testing
