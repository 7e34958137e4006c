// The bundled game drawn offscreen: what the player sees of Ward 3 at night, checked by the
// colours of known places on the screen rather than against a stored picture.
#include "DesktopTestSupport.h"

#include <fmt/format.h>

#include "behaviours/AnimatePosition.h"
#include "behaviours/SetMaterialProperty.h"
#include "core/GameManager.h"
#include "exploration/CameraController.h"
#include "phone/PhoneOS.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Storage.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/FocusArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "presentation/UIManager.h"

namespace quill::platform::testing {
namespace {

class BundledContent : public OffscreenDesktop {
protected:
    // Boots the game and stands at Ward 3's start as a player does, looking into the room.
    void SetUp() override {
        OffscreenDesktop::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
        Frames(2);
        // The pictures are of the room: the start screen, the loading screen and the HUD
        // are put away, and the camera is held where the test stands it.
        for (const char* screen :
             {"/UI/Canvas/StartScreen", "/UI/Canvas/LoadingScreen", "/UI/Canvas/HUD", "/Phone"}) {
            if (GameObject* object = Find(screen)) object->SetActive(false);
        }
        ASSERT_NE(Camera::main(), nullptr);
        if (auto* rig = Camera::main()->GetComponentInParent<CameraController>())
            rig->SetEnabled(false);
        Transform* camera = Camera::main()->transform();
        const Vector3 start =
            Find("/Gameplay/Puzzles/Ward 3/Player Start")->transform()->position();
        camera->SetPosition(start + Vector3(0, 1.6f, 0));
        camera->SetEulerAngles({24, -8, 0});
        Frames(2);
    }

    static Rect Around(Vector2 point, float half = 6.0f) {
        return {point.x - half, point.y - half, half * 2.0f, half * 2.0f};
    }
};

float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

TEST_F(BundledContent, LightsTheRoomDimlyUnderTheNightSky) {
    const Shot shot = Capture("ward3_night");
    const Vector3 box = Find("/Gameplay/Puzzles/Ward 3/Room/Locked Box")->transform()->position();
    const Color lid = shot.Mean(Around(OnScreen(box + Vector3(0, 0.17f, 0))));
    // The box keeps its brown, lit by more than the ambient light alone would give.
    EXPECT_GT(lid.r, lid.g);
    EXPECT_GT(lid.g, lid.b);
    EXPECT_GT(lid.r, 0.35f * RenderSettings::ambientLight.r * 1.3f) << lid.r;
    // Night: nothing on screen is bright.
    EXPECT_LT(Shot::Luminance(lid), 0.5f);
    const Color sky = shot.Mean({0, kHeight - 40.0f, 200, 40});
    // The top of the view, walls or sky, stays in the dark.
    EXPECT_LT(Shot::Luminance(sky), 0.15f);
}

TEST_F(BundledContent, FogThickensTowardsTheFarPlane) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::linear;
    RenderSettings::fogColor = {0.16f, 0.18f, 0.22f, 1.0f};
    RenderSettings::fogStartDistance = 1.0f;
    RenderSettings::fogEndDistance = 4.5f;
    Frames(1);
    const Shot shot = Capture("ward3_fog");
    const Vector3 eye = Camera::main()->transform()->position();
    const Vector3 far = {eye.x - 0.4f, 0.0f, 2.3f};
    const Vector3 near = {eye.x, 0.0f, eye.z + 1.2f};
    ASSERT_LT((near - eye).magnitude(), 2.1f);
    ASSERT_GT((far - eye).magnitude(), 4.1f);
    const Color nearFloor = shot.Mean(Around(OnScreen(near)));
    const Color farFloor = shot.Mean(Around(OnScreen(far)));
    EXPECT_LT(Distance(farFloor, RenderSettings::fogColor), 0.03f);
    EXPECT_GT(Distance(nearFloor, RenderSettings::fogColor),
              Distance(farFloor, RenderSettings::fogColor) + 0.02f);
}

TEST_F(BundledContent, FlashlightPoolsLightInTheNightFog) {
    RenderSettings::ambientLight = {0.05f, 0.055f, 0.08f, 1.0f};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::exponentialSquared;
    RenderSettings::fogColor = {0.02f, 0.025f, 0.035f, 1.0f};
    RenderSettings::fogDensity = 0.18f;
    // The player's torch: a spot light held at the eye, along the view.
    GameObject* torch =
        Engine::scene()->CreateGameObject("Flashlight", Camera::main()->transform());
    auto* light = torch->AddComponent<Light>();
    light->lightType = LightType::spot;
    light->color = {1.0f, 0.92f, 0.78f, 1.0f};
    light->intensity = 1.8f;
    light->range = 9.0f;
    light->spotAngle = 50.0f;
    Frames(1);
    const Shot shot = Capture("ward3_flashlight");
    const Color pool = shot.Mean(Around({kWidth * 0.5f, kHeight * 0.3f}, 20));
    const Color outside = shot.Mean(Around({kWidth * 0.95f, kHeight * 0.1f}, 20));

    EXPECT_GT(Shot::Luminance(pool), 2.5f * Shot::Luminance(outside));
    // The torch's warm light against the cold night around it.
    EXPECT_GT(pool.r / pool.b, outside.r / outside.b + 0.15f);
}

TEST_F(BundledContent, ThePhoneShowsTheWorldSharpWithinItAndDimmedAround) {
    Find("/Phone")->SetActive(true);
    Frames(2);
    auto* area = Find("/Phone/Frame")->GetComponent<FocusArea>();
    ASSERT_NE(area, nullptr);
    const Rect phone = area->ScreenBounds();
    const Shot split = Capture("ward3_phone");
    area->SetEnabled(false);
    Frames(1);
    const Shot whole = Capture("ward3_phone_undimmed");

    // Inside, away from the edge that the occlusion's samples reach across, the same picture.
    const Rect inner{phone.x + 50, phone.y + 50, phone.width - 100, phone.height - 100};
    int differing = 0;
    for (int y = static_cast<int>(inner.yMin()); y < static_cast<int>(inner.yMax()); ++y) {
        for (int x = static_cast<int>(inner.xMin()); x < static_cast<int>(inner.xMax()); ++x)
            differing += Distance(split.At(x, y), whole.At(x, y)) > 1.5f / 255.0f;
    }
    EXPECT_EQ(differing, 0);
    // Around it, the world drawn at half size keeps its light, dimmed by the area's colour.
    for (const Rect& side : {Rect{0, 0, phone.xMin() - 4, static_cast<float>(kHeight)},
                             Rect{phone.xMax() + 4, 0, kWidth - phone.xMax() - 4, 300}}) {
        const float dimmed = Shot::Luminance(split.Mean(side));
        const float seen = Shot::Luminance(whole.Mean(side));
        ASSERT_GT(seen, 0.01f);
        EXPECT_NEAR(dimmed / seen, area->outsideColor.r, 0.06f) << dimmed << " of " << seen;
    }
}

TEST_F(BundledContent, AnOpaquePanelHidesTheWorldWithoutChangingAPixelAroundIt) {
    // Anything of the world left undrawn would show the camera's background.
    Camera::main()->backgroundColor = {1, 0, 1, 1};
    // Across the bed's edge, with edges off the pixel grid.
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*Engine::scene(), R"({"objects": [
        { "name": "Panel Canvas", "rect": {}, "components": [{ "type": "Canvas" }], "children": [
          { "name": "Panel", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [100.7, 250.6], "sizeDelta": [299.5, 169.8] },
            "components": [{ "type": "Image", "color": [0.1, 0.1, 0.1, 1] }] } ] } ]})",
                                      "panel.json", &error))
        << error;
    Frames(1);
    const Shot opaque = Capture("ward3_panel");
    // A shade short of opaque, the world is drawn under the panel too.
    Find("/Panel Canvas/Panel")->GetComponent<Image>()->color.a = 254.0f / 255.0f;
    Frames(1);
    const Shot seeThrough = Capture("ward3_panel_see_through");
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            differing += Distance(opaque.At(x, y), seeThrough.At(x, y)) > 1.5f / 255.0f;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_LT(Distance(opaque.At(250, 335), {0.1f, 0.1f, 0.1f, 1}), 1.0f / 255.0f);
}

TEST_F(BundledContent, IntroPanelCoversTheRoomWithItsTitle) {
    GameManager::instance->LevelStart();
    // The title has faded in for two of its three seconds.
    Frames(60, 0.05f);
    const Shot shot = Capture("ward3_intro");
    const Vector3 box = Find("/Gameplay/Puzzles/Ward 3/Room/Locked Box")->transform()->position();
    EXPECT_LT(Shot::Luminance(shot.Mean(Around(OnScreen(box)))), 0.01f);
    EXPECT_LT(Shot::Luminance(shot.Mean({0, 0, 200, 100})), 0.01f);
    // Two lines of light text in the middle of the screen.
    const Rect title{kWidth * 0.25f, kHeight * 0.35f, kWidth * 0.5f, kHeight * 0.3f};
    EXPECT_GT(shot.Brighter(title, 0.3f), 2000);
    EXPECT_EQ(shot.Brighter({0, 0, kWidth * 0.2f, static_cast<float>(kHeight)}, 0.3f), 0);
}

// The screen rect of a UI object, from its corners.
Rect ScreenRectOf(const std::string& path) {
    const ScreenQuad quad = RectTransformUtility::ScreenQuadOf(
        RectTransform::Of(Engine::scene()->Find(path)->transform()));
    Vector2 lo = quad.Corner(0), hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, quad.Corner(i));
        hi = Vector2::Max(hi, quad.Corner(i));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

TEST_F(BundledContent, AnAlertRestsAtTheTopWithItsTitleInView) {
    UIManager::instance->ShowAlert("/u0100");
    // The slide down takes 0.3 s.
    Frames(30);
    const Shot shot = Capture("alert_at_rest");
    const Rect alert = ScreenRectOf("/UI/Canvas/Alerts/alert");
    // 30 canvas units below the top: 20 pixels on this screen.
    EXPECT_NEAR(alert.yMax(), kHeight - 20.0f, 0.5f);
    EXPECT_NEAR(alert.center().x, kWidth / 2.0f, 0.5f);
    // The title's warm letters are drawn in its row, the panel's dark grey around them.
    const Rect title = ScreenRectOf("/UI/Canvas/Alerts/alert/title");
    ASSERT_LE(title.yMax(), static_cast<float>(kHeight));
    EXPECT_GT(shot.Brighter(title, 0.6f), 300);
    EXPECT_LT(Distance(shot.At(static_cast<int>(alert.xMax()) - 6, static_cast<int>(title.yMax())),
                       {0.12f, 0.13f, 0.15f, 1}),
              0.03f);
}

TEST_F(BundledContent, ThePhonesBarsHideAMarkerOfTheWorldUnderThem) {
    Find("/Phone")->SetActive(true);
    PhoneOS::instance->RunApp("Camera");
    // The apps fade in over 0.3 s.
    Frames(30);
    const Rect footer = ScreenRectOf("/Phone/Footer");
    const Rect controls = ScreenRectOf("/Phone/Apps/Camera/camera_ui/controls");
    // A bright marker in the world, a metre and a half away, behind the left end of both bars.
    const Vector2 behind{footer.xMin() + footer.width * 0.06f, footer.yMin() + footer.height};
    Transform* camera = Camera::main()->transform();
    const Ray ray = Camera::main()->ScreenPointToRay(behind);
    GameObject* marker = Engine::scene()->CreateGameObject("Marker");
    marker->transform()->SetPosition(ray.origin + ray.direction * 1.5f);
    marker->transform()->SetRotation(camera->rotation());
    auto* sprite = marker->AddComponent<SpriteRenderer>();
    sprite->size = {0.5f, 0.5f};
    Frames(1);
    const Shot shot = Capture("phone_bars_over_a_marker");
    // Beside the marker the bars show nothing of it; above them, in the view, it is bright.
    const Color bar = shot.Mean({behind.x - 10, footer.yMin() + 10, 20, 20});
    const Color strip = shot.Mean({behind.x - 10, controls.yMin() + 10, 20, 20});
    const Color chrome{0.025f, 0.028f, 0.036f, 1.0f};
    EXPECT_LT(Distance(bar, chrome), 2.0f / 255.0f);
    EXPECT_LT(Distance(strip, chrome), 2.0f / 255.0f);
    EXPECT_GT(Shot::Luminance(shot.Mean({behind.x - 10, controls.yMax() + 4, 20, 8})), 0.8f);
}

TEST_F(BundledContent, AShortWideWindowShrinksThePhoneToItsHeight) {
    Screen::SetResolution(1600, 200);
    Find("/Phone")->SetActive(true);
    Frames(2);
    const Rect phone = Find("/Phone/Frame")->GetComponent<FocusArea>()->ScreenBounds();
    Capture("phone_short_wide_window");
    EXPECT_GE(phone.yMin(), 0.0f);
    EXPECT_LE(phone.yMax(), 200.0f);
    // As much of the height as the reference screen gives it, centred.
    EXPECT_NEAR(phone.height, 200.0f * 1000.0f / 1080.0f, 0.5f);
    EXPECT_NEAR(phone.center().x, 800.0f, 0.5f);
}

// The game started again at `level`, the camera held at `eye` turned by `angles`, with the
// screens put away as in SetUp.
void EnterLevel(int level, const Vector3& eye, const Vector3& angles = {0, 0, 0}) {
    Engine::Shutdown();
    ASSERT_TRUE(Storage::WriteAllText(Storage::persistentDataPath() + "/save.dat",
                                      fmt::format("{{\"level\":{}}}", level)));
    std::string error;
    ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
    Engine::Frame(1.0f / 60.0f);
    Engine::Frame(1.0f / 60.0f);
    for (const char* screen :
         {"/UI/Canvas/StartScreen", "/UI/Canvas/LoadingScreen", "/UI/Canvas/HUD", "/Phone"}) {
        if (GameObject* object = Engine::scene()->Find(screen)) object->SetActive(false);
    }
    if (auto* rig = Camera::main()->GetComponentInParent<CameraController>())
        rig->SetEnabled(false);
    Camera::main()->transform()->SetPosition(eye);
    Camera::main()->transform()->SetEulerAngles(angles);
    for (int i = 0; i < 3; ++i) Engine::Frame(1.0f / 60.0f);
}

// The boiler room (level 12), looking along +Z from `eye`.
void EnterBoilerRoom(const Vector3& eye) {
    EnterLevel(12, eye);
}

constexpr const char* kBoiler = "/Gameplay/Puzzles/Boiler Room/Room/";

TEST_F(BundledContent, WaterRunsDownTheBoilerRoomWall) {
    EnterBoilerRoom({2.4f, 0.8f, 1.9f});
    const Vector2 seep = OnScreen(Find(std::string(kBoiler) + "Seep")->transform()->position());
    const Rect stream = Around(seep, 20);
    const Rect wall = Around(seep + Vector2(220, 0), 20);
    const Shot before = Capture("boiler_seep_a");
    Frames(20);
    const Shot after = Capture("boiler_seep_b");
    float moved = 0.0f, still = 0.0f;
    for (int y = static_cast<int>(stream.yMin()); y < static_cast<int>(stream.yMax()); ++y) {
        for (int x = static_cast<int>(stream.xMin()); x < static_cast<int>(stream.xMax()); ++x) {
            moved += std::fabs(Shot::Luminance(after.At(x, y)) - Shot::Luminance(before.At(x, y)));
            const int wx = x + 220;
            still +=
                std::fabs(Shot::Luminance(after.At(wx, y)) - Shot::Luminance(before.At(wx, y)));
        }
    }
    // The streaks have slid down; the wall beside them has not changed.
    EXPECT_GT(moved / stream.width / stream.height, 0.01f);
    EXPECT_LT(still / stream.width / stream.height, 0.002f);
    // The water is lighter and bluer than the wall it runs over.
    const Color water = after.Mean(stream);
    EXPECT_GT(water.b, after.Mean(wall).b);
}

TEST_F(BundledContent, ThePressureLampGoesDarkWhenItsEmissionIsSwitchedOff) {
    EnterBoilerRoom({0.55f, 1.78f, 2.45f});
    const Vector2 lamp =
        OnScreen(Find(std::string(kBoiler) + "Pressure Lamp")->transform()->position());
    // The halo's pulse is put away: the lamp alone is measured.
    Find(std::string(kBoiler) + "Lamp Halo")->SetActive(false);
    Frames(1);
    const Color lit = Capture("boiler_lamp_lit").Mean(Around(lamp, 8));
    Find(std::string(kBoiler) + "Pressure Lamp")
        ->GetComponent<SetMaterialProperty>()
        ->ToggleEmmission(false);
    Frames(1);
    const Color dark = Capture("boiler_lamp_dark").Mean(Around(lamp, 8));
    EXPECT_GT(lit.r, 0.6f);
    EXPECT_GT(lit.r, 2.5f * dark.r) << lit.r << " " << dark.r;
}

TEST_F(BundledContent, TheSightGlassShowsWaterOnlyBelowItsWaterLine) {
    EnterBoilerRoom({-1.45f, 1.2f, 0.3f});
    GameObject* line = Find(std::string(kBoiler) + "Water Line");
    // Held still at the glass's middle for the picture.
    TweenManager::Kill(line->GetComponent<AnimatePosition>());
    line->transform()->SetPosition({-1.45f, 1.2f, 0.92f});
    Frames(2);
    const Shot shot = Capture("boiler_sight_glass");
    const Color below = shot.Mean(Around(OnScreen({-1.45f, 1.08f, 0.875f}), 4));
    const Color above = shot.Mean(Around(OnScreen({-1.45f, 1.32f, 0.875f}), 4));
    EXPECT_GT(below.b, below.r) << "water";
    EXPECT_LT(above.b - above.r, below.b - below.r - 0.1f) << "cut away above the line";
}

}  // namespace
}  // namespace quill::platform::testing
