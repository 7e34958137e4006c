// Every behaviour a level designer places can be set from scene data by its fields' names,
// and starts from the defaults a new one has when the scene leaves them out.
#include "behaviours/BehavioursTestSupport.h"

#include <nlohmann/json.hpp>

namespace quill::testing {
namespace {

using platform::Json;

// Scene data finds a field by its registered name, so a renamed field would leave existing scenes
// without their value. This fixture needs nothing beyond the FieldOf helper of BehaviourTest.
class BehaviourFields : public BehaviourTest {};

TEST_F(BehaviourFields, EveryFieldIsRegisteredWithItsDefault) {
    // The names are listed exactly as scenes write them, odd spellings such as intesity and
    // independantUpdate included; correcting one means changing the scene data as well.
    // DestroyOffScreen has no fields to compare, so its entry checks just that the type can be
    // added by name.
    const std::pair<const char*, const char*> cases[] = {
        {"AnimatePosition",
         R"({ "initOffset": [0, 0, 0], "targetPos": [1, 1, 1], "randomDir": false,
            "duration": 1, "durationRandom": 0, "delay": 0, "delayRandom": 0, "loops": -1,
            "loopType": "Yoyo", "from": false, "isRelative": true, "ease": "OutQuad",
            "independantUpdate": false, "onTrigger": false, "onVisible": false,
            "activateOther": null, "soundOnStart": "", "soundOnComplete": "", "soundOnStep": "",
            "spawnOnStep": null, "activated": false, "step": 1 })"},
        {"AnimateScale", R"({ "initScale": [1, 1, 1], "targetScale": [1, 1, 1], "duration": 1,
            "durationRandom": 0, "delay": 0, "loops": -1, "from": false, "isRelative": false,
            "ease": "OutQuad", "independantUpdate": false, "onStart": false, "activateOther": null })"},
        {"RotateAround",
         R"({ "rotateTarget": null, "initRotation": [0, 0, 0], "rotateAxis": [0, 0, 1],
            "randomDir": false, "rotateDuration": 3, "durationRandom": 0, "rotateDegrees": 360,
            "isRelative": false, "ease": "Linear", "loops": -1, "loopType": "Restart",
            "onTrigger": false, "onVisible": false, "isActive": false, "dir": 1 })"},
        {"AnimateColor", R"({ "duration": 1, "targetColor": [1, 1, 1, 1], "ease": "", "loops": -1,
            "from": true })"},
        {"AnimateLight", R"({ "intesity": 1, "interval": 1, "duration": 1, "loops": -1,
            "ease": "InOutBounce", "thisLight": null })"},
        {"AnimateMaterialProperty",
         R"({ "targetProperty": "_Cutoff", "targetValue": 0, "duration": 1,
            "ease": "" })"},
        {"AnimateTexture", R"({ "targetTexture": "_MainTex", "materialIndex": 0, "targetX": "",
            "targetY": "", "offsetSpeed": [1, 1], "tiling": [0, 0], "destroyOffScreen": false,
            "isActive": false, "mat": null, "initValue": [0, 0] })"},
        {"RandomRotation", R"({ "rotateAxis": [0, 0, 0], "minAngle": [1, 1, 1] })"},
        {"FollowTransform", R"({ "target": null, "moveAxis": [1, 1, 1], "moveOffset": [0, 0, 0],
            "moveSpeed": 0, "moveDistance": 1, "destroyWithTarget": false, "once": false,
            "followRotation": false, "targetPosition": [0, 0, 0] })"},
        {"MatchTransform", R"({ "target": null, "offset": [0, 0, 0] })"},
        {"TimedObjectDestroy",
         R"({ "timeout": 1, "detachChildren": false, "animateScale": false })"},
        {"DestroyOffScreen", "{}"},
        {"SpriteFill", R"({ "fillX": false, "fillY": false, "scaleMulti": 1 })"},
        {"SetMaterialProperty", R"({ "r": null, "m": null })"},
        {"ClippingPlane", R"({ "mat": null })"},
    };
    // No frame runs after the components are added, so the values are read before an update can
    // change them. AnimatePosition, for one, would soon set activated to true by itself.
    platform::Scene& scene = Load("");
    platform::GameObject* holder = scene.CreateGameObject("Holder");
    for (const auto& [type, fields] : cases) {
        SCOPED_TRACE(type);
        platform::Component* component = holder->AddComponent(type);
        // FieldOf dereferences the component, so a null one has to end the test here; the types
        // after it are then not checked.
        ASSERT_NE(component, nullptr);
        const Json defaults = Json::parse(fields);
        // The loop goes over the fields in the table, so a new field is covered once it is added
        // there. Numbers compare by value, which lets 1 match a float field. An unregistered name
        // reads as a "<no field ...>" text and fails with the name in the message.
        for (const auto& [field, value] : defaults.items())
            EXPECT_EQ(FieldOf(component, field), value) << field;
    }
}

}  // namespace
}  // namespace quill::testing
