/*
 * Loads one scene text holding 3D and 2D colliders and bodies, then reads the components back to
 * see that each JSON field reached the matching property. Loading goes through SceneLoader into
 * the fixture's scene, and the checks find objects by path and components by type. A field renamed
 * on one side only would make the values differ.
 */
#include <string>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"

namespace quill::platform::testing {
namespace {

using PhysicsSceneFiles = EngineTest;

TEST_F(PhysicsSceneFiles, ComponentsReadTheirFieldsByTheEngineNames) {
    // Block carries two different 2D colliders and a body, so the lookups by type further down
    // must tell them apart.
    const std::string text = R"({ "format": "quillmire-scene/1", "objects": [
      { "name": "Water", "layer": 4, "components": [
        { "type": "BoxCollider", "center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true } ] },
      { "name": "Ball", "components": [
        { "type": "SphereCollider", "center": [1, 0, 0], "radius": 2 },
        { "type": "Rigidbody", "useGravity": false, "isKinematic": true } ] },
      { "name": "Player", "layer": 8, "components": [
        { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 2 } ] },
      { "name": "Block", "components": [
        { "type": "BoxCollider2D", "offset": [1, 2], "size": [3, 4] },
        { "type": "CircleCollider2D", "radius": 5, "enabled": false },
        { "type": "Rigidbody2D", "isKinematic": true } ] } ] })";
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, text, "inline.json", &error)) << error;
    // Loading has to stay silent as well as succeed. The streamed message is evaluated only on
    // failure, when there is at least one line, so front() is not called on an empty list.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();

    auto* water = scene->Find("/Water")->GetComponent<BoxCollider>();
    EXPECT_EQ(water->center(), Vector3(0, 1, 0));
    EXPECT_EQ(water->size(), Vector3(2, 3, 4));
    // The 3D shapes are read through accessor functions, while flags such as isTrigger and the 2D
    // shapes are plain fields.
    EXPECT_TRUE(water->isTrigger);
    auto* ball = scene->Find("/Ball")->GetComponent<SphereCollider>();
    EXPECT_EQ(ball->center(), Vector3(1, 0, 0));
    EXPECT_EQ(ball->radius(), 2.0f);
    auto* body = scene->Find("/Ball")->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);
    auto* player = scene->Find("/Player")->GetComponent<CapsuleCollider>();
    // Decimal text such as 0.3 has no exact binary form, so these two are compared as nearly equal
    // floats.
    EXPECT_FLOAT_EQ(player->radius(), 0.3f);
    EXPECT_FLOAT_EQ(player->height(), 1.8f);
    EXPECT_EQ(player->direction(), 2);
    GameObject* block = scene->Find("/Block");
    EXPECT_EQ(block->GetComponent<BoxCollider2D>()->offset, Vector2(1, 2));
    EXPECT_EQ(block->GetComponent<BoxCollider2D>()->size, Vector2(3, 4));
    EXPECT_EQ(block->GetComponent<CircleCollider2D>()->radius, 5.0f);
    // The enabled key belongs to the component, not the object. A disabled collider is still found
    // by GetComponent, as its radius above shows.
    EXPECT_FALSE(block->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(block->GetComponent<Rigidbody2D>()->isKinematic);
}

}  // namespace
}  // namespace quill::platform::testing
