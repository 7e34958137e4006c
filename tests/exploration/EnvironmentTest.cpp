/*
 * Drives the fog, ambient light and water splash behaviour through small scenes written as JSON
 * text and then checks the global render settings or the objects in the scene. Environment calls
 * arrive in three ways: straight on the manager instance, from a trigger in scene data, and
 * through a hand-built callback binding, where the argument is still JSON and has to be converted.
 * The water tests move a body into a trigger volume and count the copies of a splash template that
 * appear.
 */
#include "ExplorationTestSupport.h"

#include <fstream>

#include "exploration/EnvironmentManager.h"
#include "platform/engine/CallbackList.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Content.h"

namespace quill::testing {

using namespace platform;

using Environment = GameTest;
using WaterSplash = GameTest;

namespace {
// An object without enclosing brackets, so a test can append a comma and further objects before
// loading.
const std::string kManager =
    R"({ "name": "Environment", "components": [ { "type": "EnvironmentManager" } ] })";
}

TEST_F(Environment, FogSettingsAreStoredEvenWithTheFogOff) {
    Load(kManager);
    RenderSettings::fogMode = FogMode::linear;
    // The first field is the on/off switch. Colour and distances must be written although it is
    // false, because ToggleFog below supplies nothing but the switch.
    EnvironmentManager::instance->ChangeFogSettings({false, Color(0.1f, 0.2f, 0.3f, 1), 2, 9});
    EXPECT_FALSE(RenderSettings::fog);
    EnvironmentManager::instance->ToggleFog(true);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_TRUE(RenderSettings::fogColor == Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(RenderSettings::fogStartDistance, 2.0f);
    EXPECT_EQ(RenderSettings::fogEndDistance, 9.0f);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::linear) << "the mode stays the scene's";
    const FogSettings stored = EnvironmentManager::CurrentFogSettings();
    EXPECT_TRUE(stored.fog);
    EXPECT_EQ(stored.fogEnd, 9.0f);
}

TEST_F(Environment, SceneCallsCarryTheSettingsInlineOrAsAnAssetAndColoursAsSceneDataWritesThem) {
    // The trigger fires on enable and makes both calls; the fog argument is an inline object and
    // the ambient colour an array of four numbers.
    Load(kManager + R"(,
      { "name": "Mood", "components": [ { "type": "EventTrigger", "triggerOnEnable": true, "events": [ { "eventTrigger": [
        { "target": { "ref": "/Environment" }, "component": "EnvironmentManager", "method": "ChangeFogSettings",
          "arg": { "fog": true, "fogColor": [0.5, 0.4, 0.3, 1], "fogStart": 1, "fogEnd": 12 } },
        { "target": { "ref": "/Environment" }, "component": "EnvironmentManager", "method": "SetAmbientLight",
          "arg": [0.1, 0.2, 0.3, 1] } ] } ] } ] })");
    Frames(2);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_TRUE(RenderSettings::fogColor == Color(0.5f, 0.4f, 0.3f, 1));
    EXPECT_EQ(RenderSettings::fogEndDistance, 12.0f);
    EXPECT_TRUE(RenderSettings::ambientLight == Color(0.1f, 0.2f, 0.3f, 1));

    // What a binding's argument holds, as the engine hands it to the method.
    auto call = [](const std::string& method, const Json& arg) {
        // Built by hand so that one scene can try many arguments. hasArg has to be set along with
        // the value, as the binding keeps the two separately.
        CallbackBinding binding;
        binding.target = Ref<GameObject>(Engine::scene()->Find("/Environment"));
        binding.component = "EnvironmentManager";
        binding.method = method;
        binding.arg.value = arg;
        binding.hasArg = true;
        CallbackList list;
        list.bindings.push_back(binding);
        list.Invoke();
    };
    std::filesystem::create_directories(folder / "content" / "fog");
    std::ofstream(folder / "content" / "fog" / "night.json")
        << R"({ "fog": true, "fogColor": "#102030", "fogStart": 3, "fogEnd": 30 })";
    std::ofstream(folder / "content" / "fog" / "broken.json") << "{ broken";
    // The content root is global, so the old one is kept here and put back once the calls are
    // done. Paths such as fog/night.json are resolved against the temporary root.
    const auto previous = Content::Root();
    Content::SetRoot(folder / "content");
    call("ChangeFogSettings", "fog/night.json");
    EXPECT_EQ(RenderSettings::fogEndDistance, 30.0f);
    // Hex pairs become fractions of 255: 10, 20 and 30 are 16, 32 and 48. With no alpha pair
    // given, alpha is 1.
    EXPECT_TRUE(RenderSettings::fogColor == Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1));
    call("SetAmbientLight", "#FF0000");
    EXPECT_TRUE(RenderSettings::ambientLight == Color(1, 0, 0, 1));
    // Cleared so that the messages looked for below can come from the unusable arguments alone.
    Log::Clear();
    // A missing file, a file that does not parse and a value of the wrong kind. Each must leave
    // the fog from night.json in place, hence the end distance of 30 afterwards.
    for (const Json& unusable : {Json("fog/none.json"), Json("fog/broken.json"), Json(7)})
        call("ChangeFogSettings", unusable);
    call("SetAmbientLight", "not a colour");
    call("SetAmbientLight", Json::object());
    Content::SetRoot(previous);
    EXPECT_TRUE(RenderSettings::ambientLight == Color(1, 0, 0, 1));
    EXPECT_EQ(RenderSettings::fogEndDistance, 30.0f);
    EXPECT_TRUE(Logged("ChangeFogSettings: cannot pass \"fog/none.json\" as FogSettings"));
    EXPECT_TRUE(Logged("ChangeFogSettings: cannot pass \"fog/broken.json\" as FogSettings"));
    EXPECT_TRUE(Logged("SetAmbientLight: cannot pass \"not a colour\""));
}

namespace {
// The splash template is an inactive root object, and the pond refers to it by path. affectedBy is
// a layer mask: 256 is 1 << 8, so it selects layer 8.
std::string Pond(float height) {
    return R"({ "name": "Splash", "active": false },
      { "name": "Pond", "transform": { "position": [0, )" +
           std::to_string(height) + R"(, 0] },
        "components": [ { "type": "BoxCollider", "size": [10, 1, 10], "isTrigger": true },
                        { "type": "Water", "affectedBy": 256, "splatFX": { "ref": "/Splash" } } ] })";
}

// Starts at height 5, clear of the pond. Being kinematic, it doesn't fall, so a test decides when
// it enters or leaves by setting its position.
std::string Body(const std::string& name, int layer, bool trigger = false) {
    return R"({ "name": ")" + name + R"(", "layer": )" + std::to_string(layer) +
           R"(, "transform": { "position": [3, 5, -2] },
        "components": [ { "type": "SphereCollider", "radius": 0.2, "isTrigger": )" +
           (trigger ? "true" : "false") + R"( }, { "type": "Rigidbody", "isKinematic": true } ] })";
}

// Counts root objects by name, which works because a copy carries the template's name. The scene
// must contain the template, or the result is one too low.
int Splashes() {
    int count = 0;
    for (Transform* root : Engine::scene()->roots())
        count += root->gameObject()->name == "Splash" ? 1 : 0;
    return count - 1;  // the template
}
}  // namespace

TEST_F(WaterSplash, ABodyFallingInLeavesASplashOnTheSurface) {
    Load(Pond(1.5f) + ",\n" + Body("Stone", 8));
    Frames(1);
    GameObject* stone = Find("/Stone");
    stone->transform()->SetPosition({3, 1.2f, -2});
    Frames(1);
    ASSERT_EQ(Splashes(), 1);
    // The newest root is last in the list, so this is the splash; the assertion above guarantees
    // there is one.
    const Vector3 at = Engine::scene()->roots().back()->position();
    // The splash takes x and z from the stone but its height from the water: 1.5 for the pond plus
    // 0.03, not the stone's 1.2.
    EXPECT_TRUE(at == Vector3(3, 1.53f, -2));
    EXPECT_TRUE(Engine::scene()->roots().back()->gameObject()->activeSelf());
    stone->transform()->SetPosition({3, 5, -2});
    Frames(2);
    EXPECT_EQ(Splashes(), 1) << "leaving shows nothing";
    // Coming back in counts as a new entry, and the first splash is still in the scene, which
    // makes two.
    stone->transform()->SetPosition({3, 1.2f, -2});
    Frames(1);
    EXPECT_EQ(Splashes(), 2);
}

TEST_F(WaterSplash, OtherLayersAndTriggersMakeNoSplash) {
    // Leaf fails the mask, since layer 0 is bit 1 and 256 & 1 is 0. Ghost is on the matching layer
    // 8, but its collider is a trigger.
    Load(Pond(0) + ",\n" + Body("Leaf", 0) + ",\n" + Body("Ghost", 8, true));
    Frames(1);
    Find("/Leaf")->transform()->SetPosition({3, 0, -2});
    Find("/Ghost")->transform()->SetPosition({3, 0, -2});
    Frames(2);
    EXPECT_EQ(Splashes(), 0);
}

}  // namespace quill::testing
