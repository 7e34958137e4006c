/*
 * Checks raycasts, sphere overlaps and layer masks against distances and normals worked out by
 * hand. The scene tests place colliders through the fixture's helpers and query them at once, so a
 * query has to see the colliders as they stand at that moment; only a deferred destroy needs a
 * frame to pass first. Colliders are told apart by the name of their object, which is why the
 * helpers take a name for each one. The last test needs no scene and fixes the layer names and
 * bits that the masks rely on.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/physics/LayerMask.h"

namespace quill::platform::testing {
namespace {

using Raycasts = PhysicsTest;

// Compares by component with a small tolerance, since the expected values come from square roots
// and rotations that floats cannot hold exactly.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Keeps the order of the hits, so comparing the result checks the sorting as well as the set. Each
// hit must still have a living collider.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (auto& hit : hits) names.push_back(hit.collider->gameObject()->name);
    return names;
}

TEST_F(Raycasts, HitTheShapeWhereTheTransformPutsIt) {
    struct Case {
        const char* what;
        std::function<void()> build;
        Ray ray;
        float distance;  // negative: no hit
        Vector3 normal;
    };
    const Vector3 forward(0, 0, 1);
    // For the capsules of height 3 and radius 0.5 the cap centres sit at 1 and -1 and the tip at
    // 1.5, so a ray down from 5 travels 3.5. At x 0.3 the cap is only sqrt(0.25 - 0.09) = 0.4
    // above its centre, which gives 5 - 1.4 = 3.6 and the normal (0.3, 0.4) / 0.5 = (0.6, 0.8).
    // The capsule along X is met 0.2 past its cap centre, hence the depth sqrt(0.25 - 0.04).
    const Case cases[] = {
        {"unit box", [&] { Box("c", {}); }, {{0, 0, -5}, forward}, 4.5f, {0, 0, -1}},
        {"scaled box",
         [&] {
             // Half a side is 0.5 * 2 = 1, so the front face is at z -1, 4 away from the start at
             // -5.
             Box("c", {{}, {}, {2, 2, 2}});
         },
         {{0, 0, -5}, forward},
         4.0f,
         {0, 0, -1}},
        {"box size and centre scaled with the object",
         [&] {
             // The Z scale of 2 applies to both values: the centre moves to z 2 and the half depth
             // becomes 1, so the near face is at z 1 and the distance 6. An unscaled centre would
             // give 5.
             Box("c", {{}, {}, {1, 1, 2}})->SetCenter({0, 0, 1});
         },
         {{0, 0, -5}, forward},
         6.0f,
         {0, 0, -1}},
        {"box turned 45 degrees meets the ray on a slanted face",
         [&] {
             // The turned box points an edge at the ray, 0.7071 in front of its centre. The
             // slanted face falls back by as much as the ray is off centre, so at x 0.2 it lies at
             // z -0.5071 and the distance is 4.4929.
             Box("c", {{}, {0, 45, 0}});
         },
         {{0.2f, 0, -5}, forward},
         5.0f - (0.5f / std::sqrt(0.5f) - 0.2f),
         Vector3(1, 0, -1).normalized()},
        {"box under a turned and scaled parent",
         [&] {
             // The child's local (0, 0, 1) is doubled by the parent's scale and swung from Z to X
             // by the turn, which puts it at (2, 0, 0) with sides of 2.
             GameObject* parent = Object("parent", {{}, {0, 90, 0}, {2, 2, 2}});
             Box("c", {{0, 0, 1}}, {1, 1, 1}, parent->transform());
         },
         {{2, 0, -5}, forward},
         4.0f,
         {0, 0, -1}},
        {"box missed beside it", [&] { Box("c", {}); }, {{0.6f, 0, -5}, forward}, -1, {}},
        {"ray along a box face", [&] { Box("c", {}); }, {{0.5f, 0, -5}, forward}, 4.5f, {0, 0, -1}},
        {"sphere takes its largest scale",
         [&] {
             // A sphere stays round under an uneven scale: the radius becomes 0.5 * 3 = 1.5 in all
             // directions, although Z itself is not scaled.
             Sphere("c", {{}, {}, {1, 3, 1}});
         },
         {{0, 0, -5}, forward},
         3.5f,
         {0, 0, -1}},
        {"sphere missed above it", [&] { Sphere("c", {}); }, {{0, 0.6f, -5}, forward}, -1, {}},
        {"capsule side",
         [&] { Capsule("c", {}, 0.5f, 3); },
         {{0, 1, -5}, forward},
         4.5f,
         {0, 0, -1}},
        {"capsule top cap",
         [&] { Capsule("c", {}, 0.5f, 3); },
         {{0, 5, 0}, {0, -1, 0}},
         3.5f,
         {0, 1, 0}},
        {"capsule cap off its axis",
         [&] { Capsule("c", {}, 0.5f, 3); },
         {{0.3f, 5, 0}, {0, -1, 0}},
         3.6f,
         {0.6f, 0.8f, 0}},
        {"capsule above its cap",
         [&] { Capsule("c", {}, 0.5f, 3); },
         {{0, 2, -5}, forward},
         -1,
         {}},
        {"capsule along X, end cap",
         [&] { Capsule("c", {}, 0.5f, 3, 0); },
         {{1.2f, 0, -5}, forward},
         5.0f - std::sqrt(0.21f),
         Vector3(0.4f, 0, -std::sqrt(0.84f))},
        {"capsule turned onto X",
         [&] {
             // The turn about Z lays the Y axis along X, so the tip is at x -2, 3 from the start.
             Capsule("c", {{}, {0, 0, 90}}, 0.5f, 4);
         },
         {{-5, 0, 0}, {1, 0, 0}},
         3.0f,
         {-1, 0, 0}},
        {"capsule radius takes the larger cross scale",
         [&] {
             // Across the Y axis the scales are 2 and 1, and the larger makes the radius 1. The
             // height of 2 is then just the two caps, a ball whose front is at z -1.
             Capsule("c", {{}, {}, {2, 1, 1}}, 0.5f, 2);
         },
         {{0, 0, -5}, forward},
         4.0f,
         {0, 0, -1}},
        {"ray starting inside a box", [&] { Box("c", {}); }, {{0, 0, 0}, forward}, -1, {}},
        {"ray starting inside a sphere", [&] { Sphere("c", {}); }, {{0, 0.2f, 0}, forward}, -1, {}},
        {"ray starting inside a capsule",
         [&] { Capsule("c", {}, 0.5f, 3); },
         {{0, 1.2f, 0}, forward},
         -1,
         {}},
        {"ray leaving from a box face", [&] { Box("c", {}); }, {{0, 0, -0.5f}, -forward}, -1, {}},
        {"ray entering from a box face",
         [&] { Box("c", {}); },
         {{0, 0, -0.5f}, forward},
         0.0f,
         {0, 0, -1}},
        {"ray pointing away", [&] { Box("c", {}); }, {{0, 0, -5}, -forward}, -1, {}},
    };
    for (const Case& c : cases) {
        // Each case places its collider near the origin under the same name, so one left over from
        // the case before could answer in its place. The scene must be replaced before build runs,
        // because the helpers create objects in it.
        scene = &Engine::NewScene();
        c.build();
        RaycastHit hit;
        const bool hits = Physics::Raycast(c.ray, hit);
        // Zero counts as a hit: a ray that starts on a face and goes in hits at distance 0. One
        // that leaves from the face, or starts inside a shape, hits nothing.
        ASSERT_EQ(hits, c.distance >= 0) << c.what;
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        ExpectNear(hit.normal, c.normal, c.what);
        ExpectNear(hit.point, c.ray.GetPoint(c.distance), c.what);
        EXPECT_EQ(hit.collider->gameObject()->name, "c") << c.what;
    }
}

TEST_F(Raycasts, NearestFirstAndMaxDistanceInclusive) {
    // Made out of order so that creation order cannot pass for distance order.
    Box("far", {{0, 0, 8}});
    // The boxes are 1 deep, so the faces met are at 1.5, 4.5 and 7.5.
    Box("near", {{0, 0, 2}});
    Box("middle", {{0, 0, 5}});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "near");
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"near", "middle", "far"}));
    // The limit equals the distance of the middle box, which still counts; 4.4 in the next check
    // falls just short of it.
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 4.5f)), (std::vector<std::string>{"near", "middle"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 4.4f)), (std::vector<std::string>{"near"}));
    EXPECT_FALSE(Physics::Raycast(ray, 1.4f));
    // The direction need not have unit length: with length 10 the near face is still found at the
    // limit of 1.5.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 10), 1.5f));
    // A zero direction gives an empty result, not a hit on something at the origin.
    EXPECT_TRUE(Physics::RaycastAll(Vector3(0, 0, 0), Vector3::zero).empty());
}

TEST_F(Raycasts, LayerMasksChooseWhatCanBeHit) {
    // Three thin boxes stand one behind the other, so the first hit shows which layers the mask
    // let through. Layers 2 and 8 are the ones named "Ignore Raycast" and "Player".
    Box("ignored", {{0, 0, 1}}, {1, 1, 0.1f})->gameObject()->layer = 2;
    Box("default", {{0, 0, 2}}, {1, 1, 0.1f});
    Box("player", {{0, 0, 3}}, {1, 1, 0.1f})->gameObject()->layer = 8;
    // A null name means the mask lets none of the three boxes through.
    const std::pair<int, const char*> cases[] = {
        {Physics::DefaultRaycastLayers, "default"},
        {LayerMask::GetMask("Player"), "player"},
        {LayerMask::GetMask("Player", "Ignore Raycast"), "ignored"},
        {Physics::AllLayers, "ignored"},
        {LayerMask::GetMask("Water"), nullptr},
    };
    const Ray ray({0, 0, 0}, {0, 0, 1});
    for (auto& [mask, expected] : cases) {
        RaycastHit hit;
        const bool hits = Physics::Raycast(ray, hit, Mathf::Infinity, mask);
        ASSERT_EQ(hits, expected != nullptr) << mask;
        if (hits) {
            EXPECT_EQ(hit.collider->gameObject()->name, expected) << mask;
        }
    }
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 10, LayerMask::GetMask("Default", "Player"))),
              (std::vector<std::string>{"default", "player"}));
}

TEST_F(Raycasts, TriggersFollowTheGlobalSettingUnlessTheQuerySays) {
    // The trigger stands in front of the solid box, so the name of the nearest hit tells whether
    // triggers were counted.
    Box("trigger", {{0, 0, 1}}, {1, 1, 0.1f})->isTrigger = true;
    Box("solid", {{0, 0, 2}}, {1, 1, 0.1f});
    struct Case {
        bool global;
        QueryTriggerInteraction query;
        const char* expected;
    };
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, "trigger"},
        {false, QueryTriggerInteraction::UseGlobal, "solid"},
        {true, QueryTriggerInteraction::Ignore, "solid"},
        {false, QueryTriggerInteraction::Collide, "trigger"},
    };
    const Ray ray({0, 0, 0}, {0, 0, 1});
    for (const Case& c : cases) {
        // The global setting matters only for UseGlobal; Ignore and Collide are each paired with
        // the opposite setting to show that the query wins.
        Physics::queriesHitTriggers = c.global;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit, 10, Physics::AllLayers, c.query));
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected)
            << c.global << " " << static_cast<int>(c.query);
        // When triggers count, both boxes lie on the ray and are returned; otherwise only the
        // solid one is.
        EXPECT_EQ(Physics::RaycastAll(ray, 10, Physics::AllLayers, c.query).size(),
                  std::string(c.expected) == "trigger" ? 2u : 1u);
    }
}

TEST_F(Raycasts, DisabledInactiveAndDestroyedCollidersAreNeverHit) {
    GameObject* parent = Object("parent", {});
    BoxCollider* box = Box("box", {{0, 0, 2}}, {1, 1, 1}, parent->transform());
    const Ray ray({0, 0, 0}, {0, 0, 1});
    // This hit comes first so that the misses below can only be due to the switch just changed.
    // Each switch is then turned back and the hit checked again.
    ASSERT_TRUE(Physics::Raycast(ray));

    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->gameObject()->SetActive(true);
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    // This hit is kept past the death of its collider, to show that it then reads as empty and
    // gives a null transform instead of a dangling one.
    RaycastHit kept;
    ASSERT_TRUE(Physics::Raycast(ray, kept));
    Destroy(parent);
    // Destroy takes effect at the end of the frame, so one has to run before the collider is gone.
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_FALSE(kept.collider);
    EXPECT_EQ(kept.transform(), nullptr);
}

TEST_F(Raycasts, FollowMovesAndFieldEditsWithoutWaitingForAFrame) {
    GameObject* parent = Object("parent", {});
    BoxCollider* box = Box("box", {{0, 0, 2}}, {1, 1, 1}, parent->transform());
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);

    // The box is 2 in front of its parent, so it goes to z 5 and its near face to 4.5.
    parent->transform()->SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);

    // The half depth grows from 0.5 to 1.5 about the same centre, which brings the face to 5 - 1.5
    // = 3.5.
    box->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);

    // Leaving the parent keeps the world pose, so the box stays at z 5 and the old parent's move
    // must no longer carry it along.
    box->transform()->SetParent(nullptr);
    parent->transform()->SetPosition({0, 0, 0});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);

    // Batched queries see moves only once shapes are synced.
    Physics::autoSyncTransforms = false;
    // With syncing off the cast still finds the old face at 3.5; after the sync it is at 10 - 1.5
    // = 8.5.
    box->transform()->SetPosition({0, 0, 10});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_FLOAT_EQ(hit.distance, 8.5f);
}

TEST_F(Raycasts, HitNamesTheColliderItsTransformAndItsBody) {
    GameObject* body = Object("body", {});
    auto* rigidbody = body->AddComponent<Rigidbody>();
    rigidbody->isKinematic = true;
    // The collider sits on a child of the body, so the two accessors must differ: the transform is
    // that of the collider's own object, while the body is found on the parent.
    Box("part", {{0, 0, 2}}, {1, 1, 1}, body->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.transform()->gameObject()->name, "part");
    EXPECT_EQ(hit.rigidbody(), rigidbody);
}

TEST_F(Raycasts, OverlapSphereUsesTheRealShapes) {
    // The near face is at x 0.9, inside the radius of 1, while the next box starts at y 1.1 and
    // stays clear.
    Box("touching", {{1.4f, 0, 0}});
    Box("clear", {{0, 1.6f, 0}});
    // Their world boxes reach into the sphere, their shapes do not.
    Box("corner", {{1.3f, 1.3f, 0}, {0, 0, 45}});
    // The axis runs along Z at 1.2 * sqrt(2) = 1.697 from the centre, so the surface is 1.197
    // away. The corner of its world box is at (0.7, 0.7), only 0.99 away.
    Capsule("capsule", {{1.2f, 1.2f, 0}}, 0.5f, 3, 2);
    Sphere("trigger", {{-1.2f, 0, 0}})->isTrigger = true;
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 1)) names.push_back(c->gameObject()->name);
    // Sorted because the test does not depend on the order in which overlaps are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"touching", "trigger"}));
    EXPECT_EQ(
        Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::Ignore)
            .size(),
        1u);
}

TEST(LayerMasks, NamesLayersAndMasks) {
    const std::pair<const char*, int> layers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
        {"UI", 5},      {"Player", 8}};
    for (auto& [name, layer] : layers) {
        EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name) << layer;
    }
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // A layer without a name gives an empty string, while an unknown name gives -1.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Unknown names add no bit: layers 0 and 8 give 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask("Default", "Player", "Nowhere"), 1 | 1 << 8);
    EXPECT_EQ(LayerMask::GetMask(), 0);
    EXPECT_EQ(Physics::DefaultRaycastLayers, ~LayerMask::GetMask("Ignore Raycast"));
}

}  // namespace
}  // namespace quill::platform::testing
