// A mesh file drawn by the desktop renderer: its parts in the colours the file gives them, a
// part the scene overrides in the scene's material, a primitive beside them unchanged.
#include "DesktopTestSupport.h"

#include <cmath>

#include "exploration/CameraController.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace quill::platform::testing {
namespace {

// The fixture box is red with a blue tab on its front; the camera looks at the tab.
const char* kScene = R"({ "format": "quillmire-scene/1", "objects": [
    { "name": "Camera", "tag": "MainCamera", "transform": { "position": [0, 0.25, -3] },
      "components": [ { "type": "Camera", "backgroundColor": [0, 0, 0, 1] } ] },
    { "name": "Sun", "transform": { "rotation": [20, 10, 0] },
      "components": [ { "type": "Light", "lightType": "directional", "intensity": 1.2 } ] },
    { "name": "From File", "transform": { "position": [-1, 0, 0] },
      "components": [ { "type": "MeshRenderer", "mesh": "meshes/marked_box.gltf" } ] },
    { "name": "Overridden", "transform": { "position": [1, 0, 0] },
      "components": [ { "type": "MeshRenderer", "mesh": "meshes/marked_box.gltf",
                        "materials": [ { "color": [0.1, 0.8, 0.1, 1] } ] } ] },
    { "name": "Fallback", "transform": { "position": [0, 1.1, 0], "scale": [0.3, 0.3, 0.3] },
      "components": [ { "type": "MeshRenderer", "mesh": "meshes/missing.gltf",
                        "material": { "color": [0.9, 0.9, 0.9, 1] } } ] } ] })";

using MeshFileRender = OffscreenDesktop;

// Channels are compared with each other, not with exact values, because the light shades what the
// materials give.
TEST_F(MeshFileRender, PartsShowTheirFileOrSceneMaterialsAndAMissingFileDrawsThePrimitive) {
    // The scene names its meshes by relative path, so the root points at the fixtures before the
    // text is loaded.
    Content::SetRoot(QUILL_TEST_FIXTURES);
    Scene& scene = Engine::NewScene();
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(scene, kScene, "meshes.json", &error)) << error;
    // Looked for before any frame runs: the load itself has to report the missing file, not the
    // first draw.
    EXPECT_TRUE(Logged("meshes/missing.gltf"));
    Frames(2);
    const Shot shot = Capture("mesh_file_parts");

    // Projects a world point into the picture and averages the 6 × 6 pixels around it: a point at
    // (100, 50) reads x 97 to 103 and y 47 to 53.
    const auto colour = [&](const Vector3& world) {
        const Vector2 at = OnScreen(world);
        return shot.Mean(Rect(at.x - 3, at.y - 3, 6, 6));
    };
    // The tab stands out of the box's front, towards the camera.
    const Color tab = colour({-1, 0.25f, -0.375f});
    // 0.35 left of the box's centre, beside the tab and 0.25 behind its face. The overridden box
    // is sampled at the same offset: 1 - 0.35 = 0.65.
    const Color body = colour({-1.35f, 0.1f, -0.125f});
    const Color greenBody = colour({0.65f, 0.1f, -0.125f});
    const Color blueTab = colour({1, 0.25f, -0.375f});
    // The fallback is scaled to 0.3, so a unit cube's front face lies at z = -0.5 * 0.3 = -0.15.
    const Color cube = colour({0, 1.1f, -0.15f});
    EXPECT_GT(tab.b, tab.r + 0.1f) << "the tab part is blue";
    EXPECT_GT(body.r, body.b + 0.1f) << "the body part is red";
    EXPECT_GT(greenBody.g, greenBody.r + 0.1f) << "slot 0 of the scene replaces the body's colour";
    EXPECT_GT(blueTab.b, blueTab.r + 0.1f) << "a part without a slot keeps the file's colour";
    EXPECT_GT(Shot::Luminance(cube), 0.3f) << "the unreadable file leaves the cube drawn";
    EXPECT_LT(Shot::Luminance(shot.At(20, 20)), 0.05f) << "the background stays clear";
}

// Straight-line distance in RGB, alpha ignored: 0 for equal colours, about 1.73 from black to
// white.
float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Each furnished room with a torch at the eye, looking at one of its pieces: with the piece
// hidden the view shows what is behind it, so the two pictures differ where the mesh is drawn.
TEST_F(MeshFileRender, TheFurnishedRoomsDrawTheirFurniture) {
    std::string error;
    ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
    Frames(2);
    for (const char* screen :
         {"/UI/Canvas/StartScreen", "/UI/Canvas/LoadingScreen", "/UI/Canvas/HUD", "/Phone"}) {
        if (GameObject* object = Find(screen)) object->SetActive(false);
    }
    // A rig left running could move the camera away from the view each case sets.
    if (auto* rig = Camera::main()->GetComponentInParent<CameraController>())
        rig->SetEnabled(false);
    // Parented to the camera, the torch follows it from case to case and is set up only once.
    auto* torch = Engine::scene()
                      ->CreateGameObject("Torch", Camera::main()->transform())
                      ->AddComponent<Light>();
    torch->lightType = LightType::spot;
    torch->intensity = 1.6f;
    torch->range = 8.0f;
    torch->spotAngle = 70.0f;
    // The eye offsets are added to the centre of the piece's bounds along the world's axes. They
    // put the camera 1.9 to 2.7 units away, well within the torch's range of 8.
    const struct {
        const char* room;
        const char* piece;
        Vector3 eye;  // from the piece
        const char* picture;
    } cases[] = {
        {"Ward 3", "Room/Bed Frame/Iron Bed", {1.4f, 1.5f, -1.8f}, "mesh_ward3_bed"},
        {"Nurses' Station", "Counter", {0.8f, 1.7f, -2.0f}, "mesh_station_counter"},
        {"Playroom", "Room/Shelf", {-1.6f, 0.6f, -0.8f}, "mesh_playroom_shelf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        // One room is active at a time. The std::string makes this a comparison of text, not of
        // pointers.
        for (const char* room : {"Ward 3", "Nurses' Station", "Playroom"}) {
            Find(std::string("/Gameplay/Puzzles/") + room)->SetActive(room == std::string(c.room));
        }
        GameObject* piece = Find(std::string("/Gameplay/Puzzles/") + c.room + "/" + c.piece);
        ASSERT_NE(piece, nullptr);
        auto* renderer = piece->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // A primitive drawn in place of the file would also change the picture, so the comparison
        // below could not tell the two apart.
        ASSERT_TRUE(renderer->meshAsset()) << "the piece is a mesh file";
        const Vector3 centre = renderer->bounds().center;
        Transform* camera = Camera::main()->transform();
        // Position first: the direction LookAt turns to depends on where the camera stands.
        camera->SetPosition(centre + c.eye);
        camera->LookAt(centre);
        Frames(2);
        const Shot with = Capture(c.picture);
        piece->SetActive(false);
        Frames(2);
        const Shot without = Capture(std::string(c.picture) + "_hidden");
        piece->SetActive(true);
        // The camera has not moved since either picture, so one projection serves both.
        const Vector2 at = OnScreen(centre);
        const Rect around(at.x - 40, at.y - 40, 80, 80);
        EXPECT_GT(Distance(with.Mean(around), without.Mean(around)), 0.01f);
        // A black silhouette would also differ from what is behind it, so the piece's brightness
        // is checked separately.
        EXPECT_GT(Shot::Luminance(with.Mean(around)), 0.02f) << "the piece is lit, not black";
    }
}

}  // namespace
}  // namespace quill::platform::testing
