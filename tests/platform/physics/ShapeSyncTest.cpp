// The cached shapes queries run on against the shapes as transforms and fields stand now:
// after every kind of change game code can make between two casts, the answers must equal
// a search over every collider's live shape.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/LayerMask.h"

namespace quill::platform::testing {
namespace {

// Grandparent (no collider) > parent (box) > child (sphere); a capsule and an object with
// two colliders beside them.
struct Rig {
    // Has no collider of its own at first, so moving it tests whether a change passes through it
    // to the colliders below.
    GameObject* grand;
    BoxCollider* box;
    SphereCollider* sphere;
    CapsuleCollider* capsule;
    // This box and pairSphere sit on the same object, so one move has to update two shapes.
    BoxCollider* pairBox;
    SphereCollider* pairSphere;
};

// Nearest hit of each probe ray and the colliders each probe sphere touches.
struct Answers {
    // One entry per probe in a fixed order, so the same index in two Answers means the same ray or
    // sphere.
    std::vector<std::string> rays;
    std::vector<std::string> spheres;
    bool operator==(const Answers&) const = default;
};

// The probes whose answers differ, "" when none does.
std::string Differences(const Answers& got, const Answers& wanted) {
    std::string out;
    auto compare = [&](const char* kind, const auto& a, const auto& b) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] != b[i])
                out += std::string(kind) + " " + std::to_string(i) + ": " + a[i] + " instead of " +
                       b[i] + "\n";
        }
    };
    compare("ray", got.rays, wanted.rays);
    compare("sphere", got.spheres, wanted.spheres);
    return out;
}

// The order is fixed, since an index in a failure message refers to it: first 29 * 13 = 377 rays
// looking along Z, then 21 * 5 = 105 looking along X. The steps of 0.5 and 1 are exact in floats,
// so both ends of each range are included.
std::vector<Ray> ProbeRays() {
    std::vector<Ray> rays;
    for (float x = -7; x <= 7; x += 0.5f) {
        for (float y = -3; y <= 3; y += 0.5f) rays.emplace_back(Vector3(x, y, 0), Vector3::forward);
    }
    // Side-on, so that turns about Y and depth changes show too.
    for (float z = 6; z <= 16; z += 0.5f) {
        for (float y = -2; y <= 2; y += 1.0f) rays.emplace_back(Vector3(-20, y, z), Vector3::right);
    }
    return rays;
}

// The text carries six decimals of the distance, so the right collider at a stale distance also
// shows up as a difference. A miss is "-".
std::string Describe(const Collider* collider, float distance) {
    if (!collider) return "-";
    return collider->gameObject()->name + "@" + std::to_string(distance);
}

// Repeats the filter of a raycast called with default arguments: the collider is active and
// enabled, on a layer in the default mask, and not a trigger unless triggers are to be hit.
bool Counts(const Collider* collider) {
    return collider->isActiveAndEnabled() &&
           LayerMask::Contains(Physics::DefaultRaycastLayers, collider->gameObject()->layer) &&
           (Physics::queriesHitTriggers || !collider->isTrigger);
}

// What the world should answer: every collider's shape built from its transform now.
Answers Expected(Scene& scene) {
    const std::vector<Collider*> all = scene.FindObjectsOfType<Collider>(true);
    Answers answers;
    for (const Ray& ray : ProbeRays()) {
        const Collider* best = nullptr;
        float bestDistance = 0;
        for (const Collider* collider : all) {
            float distance = 0;
            Vector3 normal;
            // The shape is built anew from the transform and fields on each call, so no cached
            // state can leak into the expected answer.
            if (!Counts(collider) || !collider->WorldShape().Raycast(ray, distance, normal))
                continue;
            // At equal distance the lower instance ID wins. This makes the answer independent of
            // the order of the list, and the real raycast is held to the same rule.
            if (best &&
                (distance > bestDistance ||
                 (distance == bestDistance && collider->GetInstanceID() > best->GetInstanceID()))) {
                continue;
            }
            best = collider;
            bestDistance = distance;
        }
        answers.rays.push_back(Describe(best, bestDistance));
    }
    // Seven spheres from x -6 to 6, 2 apart and 2.4 across, so they leave no gap along the line
    // through most of the rig.
    for (float x = -6; x <= 6; x += 2) {
        std::vector<std::string> names;
        const PhysicsShape probe = PhysicsShape::Sphere({x, 0, 10}, 1.2f);
        for (const Collider* collider : all) {
            // Unlike for the rays, the layer is not checked: a collider moved to layer 2 vanishes
            // from the rays but must stay in the sphere answers.
            if (collider->isActiveAndEnabled() && collider->WorldShape().Overlaps(probe) &&
                (Physics::queriesHitTriggers || !collider->isTrigger)) {
                names.push_back(collider->gameObject()->name);
            }
        }
        // Sorted so that the order of discovery does not matter. An object whose two colliders
        // both touch the probe is listed twice, which shows when only one of them is stale.
        std::sort(names.begin(), names.end());
        std::string joined;
        for (auto& name : names) joined += name + " ";
        answers.spheres.push_back(joined);
    }
    return answers;
}

// Asks the same probes as Expected through the public queries. Probe positions, radius and text
// format must stay the same in both functions. Calling it also brings the cached shapes up to
// date, and some cases below use it for just that.
Answers Queried() {
    Answers answers;
    for (const Ray& ray : ProbeRays()) {
        RaycastHit hit;
        answers.rays.push_back(
            Physics::Raycast(ray, hit) ? Describe(hit.collider.get(), hit.distance) : "-");
    }
    for (float x = -6; x <= 6; x += 2) {
        std::vector<std::string> names;
        for (Collider* collider : Physics::OverlapSphere({x, 0, 10}, 1.2f)) {
            names.push_back(collider->gameObject()->name);
        }
        std::sort(names.begin(), names.end());
        std::string joined;
        for (auto& name : names) joined += name + " ";
        answers.spheres.push_back(joined);
    }
    return answers;
}

// Writes a field by name, as scene files, Instantiate and scenario set-up do.
void WriteField(Object* target, const char* field, const Json& value) {
    const FieldInfo* info = TypeRegistry::TypeOf(*target)->FindField(field);
    // Stops before the null pointer is used. The assertion leaves only this helper: the test is
    // marked failed, but the caller goes on.
    ASSERT_NE(info, nullptr) << field;
    ReadContext context;
    context.file = "ShapeSyncTest";
    // The value goes in through the field's registered write function, with no setter called by
    // the test, so the cached shape has to notice this route as well.
    info->write(target, value, context);
}

// The rig is built on request and not in SetUp, because the table test needs a new one in each of
// its scenes.
class ShapeSync : public PhysicsTest {
protected:
    Rig Build() {
        Rig rig;
        rig.grand = Object("grand", {{0, 0, 10}});
        rig.box = Box("box", {}, {1, 1, 1}, rig.grand->transform());
        // The sphere hangs 2 to the right of the box and has to follow both the box and the
        // grandparent.
        rig.sphere =
            Object("sphere", {{2, 0, 0}}, rig.box->transform())->AddComponent<SphereCollider>();
        rig.capsule = Capsule("capsule", {{-3, 0, 10}}, 0.5f, 2);
        GameObject* pair = Object("pair", {{4.5f, 0, 12}});
        rig.pairBox = pair->AddComponent<BoxCollider>();
        rig.pairSphere = pair->AddComponent<SphereCollider>();
        // Lifts the sphere to y 1 to 2, clear of the box that ends at 0.5, so rays can hit either
        // of the two.
        rig.pairSphere->SetCenter({0, 1.5f, 0});
        return rig;
    }
};

TEST_F(ShapeSync, CastsSeeEveryChangeMadeSinceTheLastOne) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> change;
    };
    // Shortens the cases below, which capture it by reference together with the fixture.
    auto at = [](Collider* c) { return c->transform(); };
    const Case cases[] = {
        {"local position",
         [&](Rig& r) {
             // The sphere has to come along: the box goes to (1, 1, 10) and its child from (2, 0,
             // 10) to (3, 1, 10).
             at(r.box)->SetLocalPosition({1, 1, 0});
         }},
        {"world position",
         [&](Rig& r) {
             at(r.capsule)->SetPosition({-2, 1, 8});
         }},
        {"local rotation",
         [&](Rig& r) { at(r.box)->SetLocalRotation(Quaternion::Euler(0, 45, 0)); }},
        {"local Euler angles",
         [&](Rig& r) {
             at(r.capsule)->SetLocalEulerAngles({0, 0, 90});
         }},
        {"world rotation",
         [&](Rig& r) { at(r.capsule)->SetRotation(Quaternion::Euler(90, 0, 0)); }},
        {"turned in its own space",
         [&](Rig& r) {
             at(r.box)->Rotate({0, 0, 30});
         }},
        {"turned in world space",
         [&](Rig& r) {
             at(r.capsule)->Rotate({0, 0, 60}, Transform::Space::World);
         }},
        {"looking at a point",
         [&](Rig& r) {
             at(r.capsule)->LookAt({-3, 5, 12});
         }},
        {"translated",
         [&](Rig& r) {
             at(r.pairBox)->Translate({-1, 0.5f, 0});
         }},
        {"local scale",
         [&](Rig& r) {
             at(r.box)->SetLocalScale({2, 0.5f, 1});
         }},
        {"position and rotation",
         [&](Rig& r) {
             at(r.pairBox)->SetPositionAndRotation({3, -1, 9}, Quaternion::Euler(0, 0, 45));
         }},
        {"parent moved: its child follows",
         [&](Rig& r) {
             at(r.box)->SetLocalPosition({0, 1, 0});
         }},
        {"grandparent moved",
         [&](Rig& r) {
             r.grand->transform()->SetPosition({1, 0, 9});
         }},
        {"grandparent turned",
         [&](Rig& r) {
             // The turn swings the sphere from 2 beside the box to 2 in front of it, at (0, 0, 8),
             // so it hides the box from the rays along Z.
             r.grand->transform()->SetLocalEulerAngles({0, 90, 0});
         }},
        {"grandparent scaled",
         [&](Rig& r) {
             // The scale changes sizes and distances: the box becomes 2 wide, and the sphere moves
             // to x 4 with radius 1.
             r.grand->transform()->SetLocalScale({2, 2, 2});
         }},
        {"reparented keeping its world pose, then the new parent moved",
         [&](Rig& r) {
             at(r.sphere)->SetParent(at(r.capsule));
             // Querying between the two steps settles the caches under the new parent, so the move
             // that follows can reach the sphere only through the new link.
             Queried();
             at(r.capsule)->SetPosition({-3, 2, 10});
         }},
        {"reparented keeping its local pose",
         [&](Rig& r) { at(r.sphere)->SetParent(at(r.capsule), false); }},
        {"put under an object without a collider, which then moved",
         [&](Rig& r) {
             // The holder starts where the capsule is, so attaching it moves nothing. The later
             // move must reach the capsule although the holder has no shape itself.
             Transform* holder = Object("holder", {{-3, 0, 10}})->transform();
             at(r.capsule)->SetParent(holder);
             Queried();
             holder->SetPosition({-3, 2, 10});
         }},
        {"taken out of its parent, then the old parent moved",
         [&](Rig& r) {
             // The sphere keeps its world pose at (2, 0, 10) while the box goes up by 2. A
             // leftover link to the old parent would lift the sphere too.
             at(r.sphere)->SetParent(nullptr);
             r.grand->transform()->SetPosition({0, 2, 10});
         }},
        {"moved while inactive, then activated",
         [&](Rig& r) {
             r.capsule->gameObject()->SetActive(false);
             // The object is inactive during the move, so activating it must bring in the new
             // place and not the last one known.
             at(r.capsule)->SetPosition({0, -2, 8});
             r.capsule->gameObject()->SetActive(true);
         }},
        {"parent deactivated", [&](Rig& r) { r.grand->SetActive(false); }},
        {"moved while disabled, then enabled",
         [&](Rig& r) {
             r.box->SetEnabled(false);
             // The disabled box misses this move while its child, still enabled, follows at once;
             // enabling the box has to catch up.
             r.grand->transform()->SetPosition({0, 1, 10});
             r.box->SetEnabled(true);
         }},
        {"disabled", [&](Rig& r) { r.pairBox->SetEnabled(false); }},
        {"box size",
         [&](Rig& r) {
             r.box->SetSize({3, 1, 1});
         }},
        {"box centre",
         [&](Rig& r) {
             r.pairBox->SetCenter({0, -1, 0});
         }},
        {"sphere radius", [&](Rig& r) { r.sphere->SetRadius(1.5f); }},
        {"sphere centre",
         [&](Rig& r) {
             r.pairSphere->SetCenter({-1, 1.5f, 0});
         }},
        {"capsule radius", [&](Rig& r) { r.capsule->SetRadius(1); }},
        {"capsule height", [&](Rig& r) { r.capsule->SetHeight(5); }},
        {"capsule direction", [&](Rig& r) { r.capsule->SetDirection(0); }},
        {"capsule centre",
         [&](Rig& r) {
             r.capsule->SetCenter({0, 1, 0});
         }},
        {"both colliders of an object moved with it",
         [&](Rig& r) {
             at(r.pairBox)->SetPosition({4, 1, 9});
         }},
        {"box size written by name",
         [&](Rig& r) {
             WriteField(r.box, "size", {1, 3, 1});
         }},
        {"box centre written by name",
         [&](Rig& r) {
             WriteField(r.pairBox, "center", {0, 1, 0});
         }},
        {"sphere radius written by name", [&](Rig& r) { WriteField(r.pairSphere, "radius", 1.2); }},
        {"capsule height written by name", [&](Rig& r) { WriteField(r.capsule, "height", 0.5); }},
        {"capsule direction written by name",
         [&](Rig& r) { WriteField(r.capsule, "direction", 2); }},
        {"trigger flag written by name",
         [&](Rig& r) {
             // Without this the new flag would change no answer, since triggers are hit by default
             // here. The loop below sets it back for the next case.
             Physics::queriesHitTriggers = false;
             WriteField(r.box, "isTrigger", true);
         }},
        {"enabled written by name", [&](Rig& r) { WriteField(r.capsule, "enabled", false); }},
        {"local position written by name",
         [&](Rig& r) {
             WriteField(r.grand->transform(), "localPosition", {-1, -1, 10});
         }},
        {"world position written by name",
         [&](Rig& r) {
             WriteField(at(r.sphere), "position", {1, 2, 8});
         }},
        {"local Euler angles written by name",
         [&](Rig& r) {
             WriteField(at(r.box), "localEulerAngles", {45, 0, 0});
         }},
        {"local scale written by name",
         [&](Rig& r) {
             WriteField(at(r.capsule), "localScale", {1, 2, 1});
         }},
        {"layer set to one the cast ignores", [&](Rig& r) { r.pairBox->gameObject()->layer = 2; }},
        {"copy made, then moved",
         [&](Rig& r) {
             // The copy needs a shape of its own: it appears at (-5, 1, 7) while the original
             // stays at x -3.
             Instantiate(r.capsule->gameObject())->transform()->SetPosition({-5, 1, 7});
         }},
        {"copy made under a parent",
         [&](Rig& r) { Instantiate(r.pairBox->gameObject(), at(r.capsule)); }},
        {"collider added, then sized",
         [&](Rig& r) {
             // The first collider on an object that had none when the caches were filled. Its
             // front is at z 9.5 like that of the box at the same place, so rays that cross both
             // meet the rule for equal distances.
             r.grand->AddComponent<BoxCollider>()->SetSize({1, 4, 1});
         }},
        {"destroyed at once", [&](Rig& r) { scene->DestroyImmediate(r.box->gameObject()); }},
        {"shape set, then destroyed at once",
         [&](Rig& r) {
             // The size change is still waiting when its collider goes, so the next update must
             // not touch the destroyed box. The object and the sphere below it remain.
             r.box->SetSize({2, 2, 2});
             scene->DestroyImmediate(r.box);
         }},
        {"moved, then destroyed at once",
         [&](Rig& r) {
             // The waiting move covers a whole branch that is destroyed before the next cast, the
             // box and sphere included.
             r.grand->transform()->SetPosition({0, 1, 10});
             scene->DestroyImmediate(r.grand);
         }},
        {"destroyed at the end of the frame",
         [&](Rig& r) {
             Destroy(r.capsule->gameObject());
             // The capsule goes at the end of the frame, so the frame has to run before the
             // answers are compared.
             Frames(1);
         }},
        {"moved while shapes waited for a sync, then following again",
         [&](Rig& r) {
             Physics::autoSyncTransforms = false;
             r.grand->transform()->SetPosition({0, -1, 11});
             r.pairBox->SetSize({2, 2, 2});
             // Turning syncing on again is enough: the next query has to pick up the changes made
             // in the meantime, without a call to SyncTransforms.
             Physics::autoSyncTransforms = true;
         }},
        {"moved back and forth, shape set twice",
         [&](Rig& r) {
             // Several changes to one shape between two casts must end in the last state, here y
             // 1, z 9 for the capsule and radius 0.8 for the sphere.
             at(r.capsule)->SetPosition({0, 0, 0});
             r.sphere->SetRadius(0.1f);
             at(r.capsule)->SetPosition({-3, 1, 9});
             r.sphere->SetRadius(0.8f);
         }},
    };
    for (const Case& c : cases) {
        scene = &Engine::NewScene();
        // Set again for each case, because one of them turns it off.
        Physics::queriesHitTriggers = true;
        Rig rig = Build();
        // Casting first fills the caches and the tree, which the change must then update.
        const Answers before = Queried();
        // If the answers differed before the change, a later mismatch would say nothing about the
        // change itself.
        ASSERT_EQ(Differences(before, Expected(*scene)), "") << c.what;
        c.change(rig);
        const Answers now = Expected(*scene);
        // Guards the table: if no probe could see the change, stale shapes would pass the next
        // check unnoticed.
        EXPECT_NE(now, before) << c.what << ": the change should be visible to the probes";
        EXPECT_EQ(Differences(Queried(), now), "") << c.what;
        // A second look, with nothing changed in between, gives the same answers.
        EXPECT_EQ(Differences(Queried(), now), "") << c.what;
    }
}

TEST_F(ShapeSync, BatchedQueriesWaitForTheStepOrASync) {
    Rig rig = Build();
    const Answers before = Queried();
    // From here on the queries answer from the shapes as last synced, which is the state that
    // before recorded.
    Physics::autoSyncTransforms = false;
    rig.grand->transform()->SetPosition({0, 1, 10});
    rig.capsule->SetHeight(4);
    // Both kinds of change are held back, the move of a parent and the edit of a field.
    EXPECT_EQ(Differences(Queried(), before), "");
    Physics::SyncTransforms();
    EXPECT_EQ(Differences(Queried(), Expected(*scene)), "");
    // Shows that the sync did change the answers, so the check for unchanged ones above had
    // something to hide.
    EXPECT_NE(Queried(), before);

    rig.pairBox->SetSize({2, 2, 2});
    // The sync did not turn automatic syncing back on, so this new edit waits again.
    EXPECT_NE(Queried(), Expected(*scene));
    // The physics step inside a frame syncs the shapes too, without an explicit call.
    Frames(1);
    EXPECT_EQ(Differences(Queried(), Expected(*scene)), "");
}

TEST_F(ShapeSync, DeepHierarchiesFollowTheirRoot) {
    // A chain of twelve objects, each with a box, turned and moved from the top.
    Transform* parent = nullptr;
    Transform* root = nullptr;
    for (int i = 0; i < 12; ++i) {
        // Only the first link has a world place, (-6, 0, 10). Each other one is 1 to the right of
        // its parent, so the twelfth is at x 5 and the chain stays within the probes.
        BoxCollider* box =
            Box("link" + std::to_string(i), {{i == 0 ? -6.0f : 1.0f, 0, i == 0 ? 10.0f : 0}},
                {0.5f, 0.5f, 0.5f}, parent);
        parent = box->transform();
        if (i == 0) root = parent;
    }
    ASSERT_EQ(Differences(Queried(), Expected(*scene)), "");
    // The moves build on each other, each starting from the state the one before left, so their
    // order matters.
    const std::function<void()> moves[] = {
        [&] {
            root->SetPosition({-5, 1, 10});
        },
        [&] {
            // A small turn at the top adds up along the chain: the last link, 11 away, rises by
            // about 1.9 and is still within reach of the rays.
            root->SetLocalEulerAngles({0, 0, 10});
        },
        [&] {
            // Starts in the middle of the chain: the third link grows and all links below it grow
            // and spread, while the two above stay as they are.
            root->GetChild(0)->GetChild(0)->SetLocalScale({1.5f, 1.5f, 1.5f});
        },
        [&] { root->GetChild(0)->SetParent(nullptr); },
        [&] {
            // The second link was cut off just before, so only the first may move now and the
            // other eleven must stay.
            root->SetPosition({-6, -1, 9});
        },
    };
    for (size_t i = 0; i < std::size(moves); ++i) {
        moves[i]();
        // Comparing after every move also brings the caches up to date, so each move is tested
        // from a settled state.
        EXPECT_EQ(Differences(Queried(), Expected(*scene)), "") << "move " << i;
    }
}

}  // namespace
}  // namespace quill::platform::testing
