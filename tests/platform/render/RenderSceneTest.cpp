/*
 * Loads one scene text that uses many render components and compares the resulting objects with
 * it. The first test walks through cameras, settings, materials, sprites, lines, text and lights.
 * The second reads a material back through the type registry and clones its object to see that the
 * clone gets a material of its own. Both depend on kScene, so a value changed there has to be
 * changed in the expectations too.
 */
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/AnalogGlitch.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TweenAnimation.h"

namespace quill::platform::testing {

namespace {

// Looks for the main camera while it is created, as the camera controller does.
class CameraSeeker : public Behaviour {
public:
    // Stays null if no main camera is known when Awake runs, which the load test would report.
    Camera* found = nullptr;

protected:
    void Awake() override { found = Camera::main(); }
};
// The scene text creates this component by its type name and sets no fields on it.
QUILL_TYPE(CameraSeeker, Behaviour) {}

// The order matters for Rig: the seeker sits on the parent, ahead of the camera in its child.
// nearClipPlane and fogStartDistance are left out, and the load test reads their defaults, 0.3 and
// 0.
const char* kScene = R"({ "format": "quillmire-scene/1", "objects": [
    { "name": "Rig", "components": [ { "type": "CameraSeeker" } ],
      "children": [ { "name": "Main Camera", "tag": "MainCamera", "components": [
          { "type": "Camera", "fieldOfView": 45, "farClipPlane": 50, "backgroundColor": [0, 0, 0.1, 1] },
          { "type": "AmbientOcclusion", "intensity": 0.5 },
          { "type": "AnalogGlitch", "enabled": false, "scanLineJitter": 0.3, "colorDrift": 0.8 } ] } ] },
    { "name": "Environment", "components": [ { "type": "RenderSettings", "fog": true,
          "fogMode": "linear", "fogColor": [0.1, 0.1, 0.2, 1], "fogEndDistance": 30, "ambientLight": "#202020" } ] },
    { "name": "Floor", "components": [ { "type": "MeshRenderer", "mesh": "plane",
          "material": { "color": [0.5, 0.5, 0.5], "texture": "sprites/floor.png", "tiling": [4, 4],
                        "floats": { "_Glossiness": 0.2 }, "colors": { "_Emissive": [1, 0, 0, 1] },
                        "keywords": ["_EMISSION"] } } ] },
    { "name": "Marker", "components": [ { "type": "SpriteRenderer", "sprite": "sprites/icon.png",
          "color": [1, 1, 1, 0.5], "flipX": true, "size": [0.4, 0.4],
          "materials": [ { "renderQueue": 4000 } ] },
        { "type": "TweenAnimation", "property": "localRotation", "to": [0, 360, 0], "loops": -1,
          "loopType": "Yoyo", "ease": "InOutSine", "autoPlay": false } ] },
    { "name": "Stroke", "components": [ { "type": "LineRenderer", "positions": [[0, 0, 0], [1, 1, 0]],
          "startWidth": 0.05, "useWorldSpace": false } ] },
    { "name": "Label", "components": [ { "type": "TextMesh", "text": "EXIT", "fontSize": 24, "characterSize": 0.1 } ] },
    { "name": "Flashlight", "components": [ { "type": "Light", "lightType": "spot", "spotAngle": 50,
          "intensity": 2, "range": 15 } ] } ] })";

using RenderSceneTest = RenderTest;

TEST_F(RenderSceneTest, LoadsCamerasRenderersMaterialsLightsAndSettings) {
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, kScene, "render.json", &error)) << error;
    // A clean load logs nothing. The message calls front() safely on an empty log because
    // GoogleTest evaluates it just when the expectation fails, and then there is a line.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();

    Camera* camera = Camera::main();
    // Stops here on null, as the lines below dereference the camera.
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(scene->Find("/Rig")->GetComponent<CameraSeeker>()->found, camera)
        << "the main camera is known to behaviours created before it";
    EXPECT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_EQ(camera->farClipPlane, 50.0f);
    EXPECT_EQ(camera->nearClipPlane, 0.3f) << "unset fields keep their defaults";
    EXPECT_EQ(camera->backgroundColor, Color(0, 0, 0.1f, 1));
    EXPECT_EQ(camera->GetComponent<AmbientOcclusion>()->intensity, 0.5f);
    auto* glitch = camera->GetComponent<AnalogGlitch>();
    // A component that is disabled in the scene is still created and still takes its other fields.
    EXPECT_FALSE(glitch->enabled());
    EXPECT_EQ(glitch->colorDrift, 0.8f);

    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::linear);
    EXPECT_EQ(RenderSettings::fogEndDistance, 30.0f);
    EXPECT_EQ(RenderSettings::fogStartDistance, 0.0f);
    // In "#202020" each channel is hexadecimal 20, which is 32 of 255, or about 0.125. The
    // division can round differently from the parser, hence the tolerance.
    EXPECT_NEAR(RenderSettings::ambientLight.g, 32 / 255.0f, 1e-6f);

    auto* floor = scene->Find("/Floor")->GetComponent<MeshRenderer>();
    EXPECT_EQ(floor->mesh, PrimitiveType::plane);
    Material* material = floor->sharedMaterial().get();
    // The scene gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(material->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(4, 4));
    EXPECT_EQ(material->GetFloat("_Glossiness"), 0.2f);
    EXPECT_EQ(material->GetColor("_Emissive"), Color::red);
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    // Unlike a material handed over with SetSharedMaterial, this one is not copied at the first
    // material() call, so pointers taken before the call stay good.
    EXPECT_EQ(floor->material(), material) << "a scene material already belongs to its renderer";

    auto* marker = scene->Find("/Marker")->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(marker->flipX);
    EXPECT_EQ(marker->color.a, 0.5f);
    // This material comes from the "materials" list, not from "material" as on the floor, and the
    // first entry is what sharedMaterial() returns.
    EXPECT_EQ(marker->sharedMaterial()->renderQueue, Material::kOverlayQueue);
    auto* animation = marker->GetComponent<TweenAnimation>();
    EXPECT_EQ(animation->property, AnimatedProperty::localRotation);
    // Enum fields are written by name in the scene, and "Yoyo" has to match the spelling of the
    // enum value.
    EXPECT_EQ(animation->loopType, LoopType::Yoyo);
    // The target is kept as the plain list of numbers; 360 is not folded back to 0, which would
    // leave nothing to animate.
    EXPECT_EQ(animation->to, (std::vector<float>{0, 360, 0}));

    auto* stroke = scene->Find("/Stroke")->GetComponent<LineRenderer>();
    EXPECT_EQ(stroke->positionCount(), 2);
    // Points are counted from zero, so index 1 is the second and last one.
    EXPECT_EQ(stroke->GetPosition(1), Vector3(1, 1, 0));
    EXPECT_FALSE(stroke->useWorldSpace);
    EXPECT_EQ(scene->Find("/Label")->GetComponent<TextMesh>()->fontSize, 24);

    auto* light = scene->Find("/Flashlight")->GetComponent<Light>();
    EXPECT_EQ(light->lightType, LightType::spot);
    EXPECT_EQ(light->spotAngle, 50.0f);
}

TEST_F(RenderSceneTest, MaterialFieldsReadBackAndCopiesGetMaterialsOfTheirOwn) {
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, kScene, "render.json", &error)) << error;
    GameObject* floor = scene->Find("/Floor");
    // Looked up by name and held as a plain Component, so the fields below are reached through the
    // type's description and not through MeshRenderer's members.
    Component* renderer = floor->GetComponent("MeshRenderer");
    const TypeInfo* type = TypeRegistry::TypeOf(*renderer);
    // The reader takes an Object pointer, hence the cast. The result is turned into Json so that
    // single entries can be compared.
    const Json material =
        Json(type->FindField("material")->read(static_cast<Object*>(renderer), {}));
    EXPECT_EQ(material["texture"], "sprites/floor.png");
    EXPECT_EQ(material["keywords"], Json::array({"_EMISSION"}));
    // The floor was written with the single "material" field, yet the plural one must show it as a
    // list of one.
    EXPECT_EQ(Json(type->FindField("materials")->read(static_cast<Object*>(renderer), {})).size(),
              1u);

    // Two things are needed of the clone: it starts with the same values, here the texture, and
    // later writes to it stay its own. Sharing the pointer would satisfy the first and turn the
    // original floor black.
    GameObject* copy = Instantiate(floor);
    Material* copied = copy->GetComponent<MeshRenderer>()->material();
    Material* original = floor->GetComponent<MeshRenderer>()->material();
    EXPECT_NE(copied, original);
    EXPECT_EQ(copied->texture, "sprites/floor.png");
    copied->color = Color::black;
    EXPECT_EQ(original->color, Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace

}  // namespace quill::platform::testing
