/*
 * Drives trigger volumes through whole frames and compares the log left by TriggerLog listeners
 * with the exact lines expected. A line names the listener, then enter or exit, then the other
 * object and its layer, so one string checks who was told, about what and in which order. The
 * tests place colliders, step frames and read Events(), clearing the log between stages so that a
 * comparison covers one stage.
 */
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"

namespace quill::platform::testing {
namespace {

using Triggers = PhysicsTest;
using Strings = std::vector<std::string>;

// Destroys whatever enters its volume, at once.
class Crusher : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override {
        // Destroys inside the callback, so the other object is gone while its pair is still being
        // reported.
        gameObject()->scene()->DestroyImmediate(other->gameObject());
    }
};

// Switches its own collider off as soon as something enters.
class OneShot : public Behaviour {
public:
    // Ends the pair with both objects still alive, unlike Crusher.
    void OnTriggerEnter(Collider*) override { GetComponent<Collider>()->SetEnabled(false); }
};

class TriggerScene : public PhysicsTest {
protected:
    // A 2-unit trigger volume at the origin and a kinematic capsule body beside it.
    void Build(const Vector3& bodyAt = {5, 0, 0}, int bodyLayer = 8) {
        volume = Box("volume", {}, {2, 2, 2});
        volume->isTrigger = true;
        volume->gameObject()->AddComponent<TriggerLog>();
        body = Capsule("player", {bodyAt}, 0.3f, 1.8f);
        // Layer 8 differs from the volume's 0, so the log shows that a listener gets the other
        // side's layer and not its own.
        body->gameObject()->layer = bodyLayer;
        body->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        body->gameObject()->AddComponent<TriggerLog>();
    }
    void MoveBody(const Vector3& to) { body->transform()->SetPosition(to); }

    // Build sets both pointers afresh. After a test replaces the scene or destroys one of these
    // objects, the old value must not be used until Build runs again.
    BoxCollider* volume = nullptr;
    CapsuleCollider* body = nullptr;
};

using TriggerPairs = TriggerScene;

TEST_F(TriggerPairs, EnterAndExitReachBothSidesOnceWithTheOthersLayer) {
    Build();
    GameObject* crate = Box("crate", {{-5, 0, 0}})->gameObject();
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    Box("wall", {{0.5f, 0, 0}});  // solid and bodiless: never a pair
    Frames(1);
    EXPECT_TRUE(Events().empty());

    MoveBody({0.5f, 0, 0});
    Frames(2);
    EXPECT_EQ(Events(), (Strings{"volume enter player@8", "player enter volume@0"}));

    Events().clear();
    // The crate has no TriggerLog, so its entry gives one line, the volume's. The player is in the
    // volume too, but crate and player are both solid and make no pair.
    crate->transform()->SetPosition({0, 0.5f, 0});
    Frames(1);
    EXPECT_EQ(Events(), (Strings{"volume enter crate@0"}));

    Events().clear();
    // The crate stays inside: the player leaving must end one pair and leave the other alone.
    MoveBody({5, 0, 0});
    Frames(2);
    EXPECT_EQ(Events(), (Strings{"volume exit player@8", "player exit volume@0"}));

    // A scene being replaced ends its pairs silently.
    Events().clear();
    Engine::NewScene();
    EXPECT_TRUE(Events().empty());
}

TEST_F(TriggerPairs, EndWhenEitherSideGoesAway) {
    struct Case {
        const char* what;
        // The lambdas capture the fixture, not the colliders, so body and volume are read when act
        // runs, after Build has set them for that case.
        std::function<void()> act;
        Strings events;
    };
    // Both sides are expected to hear the exit, even the one that was disabled or destroyed.
    const Strings both{"volume exit player@8", "player exit volume@0"};
    const Case cases[] = {
        {"body collider disabled", [this] { body->SetEnabled(false); }, both},
        {"volume disabled", [this] { volume->SetEnabled(false); }, both},
        {"body deactivated", [this] { body->gameObject()->SetActive(false); }, both},
        {"body no longer a body", [this] { body->GetComponent<Rigidbody>()->SetEnabled(false); },
         both},
        {"body destroyed", [this] { Destroy(body->gameObject()); }, both},
        {"volume destroyed", [this] { Destroy(volume->gameObject()); }, both},
        {"body collider destroyed at once", [this] { scene->DestroyImmediate(body); }, both},
    };
    for (const Case& c : cases) {
        // The fixture's scene must follow the new one, because the last case destroys its collider
        // through it.
        scene = &Engine::NewScene();
        Build({0.5f, 0, 0});
        Frames(1);
        ASSERT_EQ(Events().size(), 2u) << c.what;
        Events().clear();
        c.act();
        // More than one frame, so that an exit reported again would show up as extra lines.
        Frames(3);
        EXPECT_EQ(Events(), c.events) << c.what;
        // Without this the next case would count these two exits with its two enters and find 4
        // lines instead of 2.
        Events().clear();
    }
}

TEST_F(TriggerPairs, ListenersMayDestroyOrDisableWhatTheyHearAbout) {
    // The volume hears of the pair first, and ends it: the body, never told it began, is not
    // told it ended (and is never reached once freed).
    Build({0.5f, 0, 0});
    volume->gameObject()->AddComponent<Crusher>();
    Frames(2);
    EXPECT_EQ(scene->Find("/player"), nullptr);
    EXPECT_EQ(Events(), (Strings{"volume enter player@8", "volume exit player@8"}));

    scene = &Engine::NewScene();
    Events().clear();
    Build({0.5f, 0, 0});
    // Same expected lines as with Crusher, though here the body survives: being alive does not
    // earn it an exit for an enter it never heard.
    volume->gameObject()->AddComponent<OneShot>();
    Frames(2);
    EXPECT_EQ(Events(), (Strings{"volume enter player@8", "volume exit player@8"}));
}

TEST_F(Triggers, NeedATriggerAndABodyThatAreNotTheSameBody) {
    struct Case {
        const char* what;
        // A pair needs a trigger on at least one side and a body on at least one side; the two may
        // sit on the same object.
        bool firstTrigger, firstBody, secondTrigger, secondBody;
        bool pair;
    };
    const Case cases[] = {
        {"static solid and static trigger", false, false, true, false, false},
        {"body and static trigger", false, true, true, false, true},
        {"trigger body and static trigger", true, true, true, false, true},
        {"trigger body and static solid", true, true, false, false, true},
        {"body and static solid", false, true, false, false, false},
    };
    for (const Case& c : cases) {
        scene = &Engine::NewScene();
        Events().clear();
        for (int i = 0; i < 2; ++i) {
            BoxCollider* box = Box(i == 0 ? "first" : "second", {{i * 0.5f, 0, 0}});
            box->isTrigger = i == 0 ? c.firstTrigger : c.secondTrigger;
            if (i == 0 ? c.firstBody : c.secondBody) {
                box->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
            }
            box->gameObject()->AddComponent<TriggerLog>();
        }
        Frames(1);
        // Both boxes carry a log, so one pair gives two lines.
        EXPECT_EQ(Events().size(), c.pair ? 2u : 0u) << c.what;
    }

    // Colliders of one body never pair with each other; a child collider moves with its body.
    scene = &Engine::NewScene();
    Events().clear();
    GameObject* root = Object("root", {});
    root->AddComponent<Rigidbody>()->isKinematic = true;
    // Sensor and hull share one place under one body, so a pair between them would add a "hull
    // enter sensor" line to the log.
    Box("sensor", {}, {1, 1, 1}, root->transform())->isTrigger = true;
    Box("hull", {}, {1, 1, 1}, root->transform())->gameObject()->AddComponent<TriggerLog>();
    Box("zone", {{0.8f, 0, 0}})->isTrigger = true;
    Frames(1);
    EXPECT_EQ(Events(), (Strings{"hull enter zone@0"}));
}

TEST_F(Triggers, OverlapFollowsTheRealShapes) {
    // A capsule standing next to the corner of a turned box: their world boxes overlap.
    BoxCollider* zone = Box("zone", {{}, {0, 45, 0}}, {2, 2, 2});
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<TriggerLog>();
    CapsuleCollider* player = Capsule("player", {{1.0f, 0, 1.0f}}, 0.3f, 1.8f);
    player->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    Frames(1);
    EXPECT_TRUE(Events().empty());
    // Now the axis is 0.99 out on the diagonal, just inside the face.
    player->transform()->SetPosition({0.7f, 0, 0.7f});
    Frames(1);
    EXPECT_EQ(Events(), (Strings{"zone enter player@0"}));
}

}  // namespace
}  // namespace quill::platform::testing
