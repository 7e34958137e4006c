// Shared by the physics tests: a fresh scene per test, colliders placed in one call, and a
// behaviour that writes down the trigger events it hears.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace quill::platform::testing {

// Writes "name enter other@layer" or "name exit other@layer".
class TriggerLog : public Behaviour {
public:
    // One list shared by every TriggerLog in the test program, created on the first call. It
    // outlives a scene, so the fixture has to empty it between tests.
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider* other) {
        Events().push_back(gameObject()->name + " " + what + " " + other->gameObject()->name + "@" +
                           std::to_string(other->gameObject()->layer));
    }
};

// Pose of a test object in its parent's space, or in the world when it has no parent. An empty {}
// means the origin, unturned, at scale one.
struct Place {
    Vector3 position;
    Vector3 euler{0, 0, 0};
    Vector3 scale{1, 1, 1};
};

class PhysicsTest : public EngineTest {
protected:
    // The log is emptied before each test; without this, events from an earlier test in the same
    // run would break the exact comparisons made on the list.
    void SetUp() override {
        EngineTest::SetUp();
        TriggerLog::Events().clear();
    }

    GameObject* Object(const std::string& name, const Place& place, Transform* parent = nullptr) {
        GameObject* object = scene->CreateGameObject(name, parent);
        object->transform()->SetLocalPosition(place.position);
        object->transform()->SetLocalEulerAngles(place.euler);
        object->transform()->SetLocalScale(place.scale);
        return object;
    }
    // The size is in local units and multiplies with the scale in place: size 1 at scale 2 gives a
    // box 2 wide.
    BoxCollider* Box(const std::string& name, const Place& place, Vector3 size = {1, 1, 1},
                     Transform* parent = nullptr) {
        auto* box = Object(name, place, parent)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, const Place& place, float radius = 0.5f) {
        auto* sphere = Object(name, place)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    // The height runs from tip to tip, caps included: height 3 with radius 0.5 puts the cap
    // centres at 1 and -1 along the axis. Direction 0 lies along X, 1 along Y and 2 along Z.
    CapsuleCollider* Capsule(const std::string& name, const Place& place, float radius,
                             float height, int direction = 1) {
        auto* capsule = Object(name, place)->AddComponent<CapsuleCollider>();
        capsule->SetRadius(radius);
        capsule->SetHeight(height);
        capsule->SetDirection(direction);
        return capsule;
    }
    static std::vector<std::string>& Events() { return TriggerLog::Events(); }
};

}  // namespace quill::platform::testing
