/*
 * Lists the levels of a scene from its JSON files, and boots the game at one of them as a still
 * picture. Levels numbers the children of Gameplay/Puzzles by position; Enter writes such a number
 * into a save file, restarts the engine and checks that the game arrived there. Enter ends in
 * Look, which gives the player, the flashlight and the main camera the same view, so later calls
 * of Look and LookAt act on the scene that Enter left loaded. No state is kept here:
 * GameManager::instance, Player::instance and the main camera are looked up again at each call.
 */
#include "exploration/RoomView.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "exploration/CameraController.h"
#include "exploration/Player.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/services/Storage.h"
#include "platform/tween/TweenManager.h"

namespace quill {

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What a picture of the room leaves out: the start and loading screens, the HUD, the phone.
constexpr const char* kScreens[] = {"/UI/Canvas/StartScreen", "/UI/Canvas/LoadingScreen",
                                    "/UI/Canvas/HUD", "/Phone"};

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    // With exceptions turned off by the third argument, malformed text comes back as a discarded
    // value and ends in `error` instead of a throw.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        *error = fmt::format("{}: not valid JSON", file.string());
        return std::nullopt;
    }
    return json;
}

// The object called `name` in the list under `key` of `parent`.
const nlohmann::json* Named(const nlohmann::json& parent, const char* key,
                            const std::string& name) {
    // The result points into `parent` and is valid only as long as that value lives; Levels keeps
    // `json` in scope while it uses what it found.
    const auto list = parent.find(key);
    if (list == parent.end() || !list->is_array()) return nullptr;
    for (const auto& entry : *list) {
        if (entry.is_object() && entry.value("name", "") == name) return &entry;
    }
    return nullptr;
}

// The names of a children list's objects, includes opened in place as the loader does.
bool AppendNames(const nlohmann::json& children, const std::filesystem::path& folder,
                 std::vector<std::string>& names, std::string* error) {
    if (!children.is_array()) return true;
    for (const auto& entry : children) {
        if (!entry.is_object()) continue;
        if (entry.contains("include") && entry["include"].is_string()) {
            // An include is resolved against the folder of the file that names it, so the
            // recursive call passes on the included file's own folder.
            const std::filesystem::path file = folder / entry["include"].get<std::string>();
            const auto included = ReadJson(file, error);
            if (!included || !included->contains("objects")) {
                // ReadJson has already given its reason when reading failed; only a readable file
                // without "objects" needs one here.
                if (error->empty()) *error = fmt::format("{}: no objects", file.string());
                return false;
            }
            if (!AppendNames((*included)["objects"], file.parent_path(), names, error))
                return false;
            continue;
        }
        // An object without a name still takes its place, since Levels counts positions.
        names.push_back(entry.value("name", ""));
    }
    return true;
}

// Without a POV the player's body serves as the eye.
Transform* Eye() {
    if (!Player::instance) return nullptr;
    return Player::instance->POV ? Player::instance->POV.get() : Player::instance->transform();
}

}  // namespace

std::vector<RoomView::Level> RoomView::Levels(const std::filesystem::path& content,
                                              const std::string& scene, std::string* error) {
    const std::filesystem::path file = content / scene;
    const auto json = ReadJson(file, error);
    if (!json) return {};
    const nlohmann::json* gameplay =
        json->is_object() ? Named(*json, "objects", "Gameplay") : nullptr;
    const nlohmann::json* puzzles = gameplay ? Named(*gameplay, "children", "Puzzles") : nullptr;
    if (!puzzles || !puzzles->contains("children")) {
        *error = fmt::format("{}: no Gameplay/Puzzles", file.string());
        return {};
    }
    std::vector<std::string> names;
    if (!AppendNames((*puzzles)["children"], file.parent_path(), names, error)) return {};
    std::vector<Level> levels;
    // Included objects count where the include stands: A, an include holding B and C, then D give
    // A 0, B 1, C 2 and D 3.
    for (std::size_t i = 0; i < names.size(); ++i)
        levels.push_back({static_cast<int>(i), names[i]});
    return levels;
}

bool RoomView::Enter(int level, int quality, std::string* error, const std::string& scene) {
    Engine::Shutdown();
    // The save must be in place before LoadScene boots the game; level 7 is written as
    // {"level":7}.
    if (!Storage::WriteAllText(Storage::persistentDataPath() + "/save.dat",
                               fmt::format("{{\"level\":{}}}", level))) {
        *error = "save.dat cannot be written in " + Storage::persistentDataPath();
        return false;
    }
    // From the first frame on: every tween, timer and flicker stays at its start.
    Time::SetTimeScale(0.0f);
    if (!Engine::LoadScene(scene, error)) return false;
    Engine::Frame(kFrame);
    Engine::Frame(kFrame);
    GameManager* game = GameManager::instance.get();
    // A game that came up at another level is an error too, not a picture of the wrong room.
    if (!game || game->level != level || !Container()) {
        *error = fmt::format("{} has no level {}", scene, level);
        return false;
    }
    for (const char* path : kScreens) {
        if (GameObject* screen = Engine::scene()->Find(path)) screen->SetActive(false);
    }
    if (!Camera::main() || !Player::instance) {
        *error = scene + " has no main camera or no Player";
        return false;
    }
    // Look places the camera directly, so the rig above it is disabled and does not compete for
    // the transform.
    if (auto* rig = Camera::main()->GetComponentInParent<CameraController>())
        rig->SetEnabled(false);
    game->ChangeQualityLevel(quality);
    Player* player = Player::instance.get();
    player->Flashlight(true);
    if (Light* light = Flashlight()) {
        // Lit at once and steady, without the fade in and the stutter a few seconds later.
        TweenManager::Kill(light);
        // With time stopped a fade would never advance, so the full colour is written directly.
        light->color = player->flashlightColor;
    }
    Look(player->lookRotation);
    return true;
}

void RoomView::Look(Vector3 angles) {
    Player* player = Player::instance.get();
    Transform* eye = Eye();
    if (!player || !eye || !Camera::main()) return;
    angles = Player::LookAnglesOf(angles);
    // As the player's own look does each frame; done here too, since that one leaves the
    // body as it is at exactly zero angles.
    player->lookRotation = angles;
    // The pitch goes to the POV alone and yaw and roll to the body, while the light and the camera
    // get all three angles.
    if (player->POV) player->POV->SetLocalEulerAngles({angles.x, 0.0f, 0.0f});
    player->transform()->SetEulerAngles({0.0f, angles.y, angles.z});
    if (Light* light = Flashlight()) light->transform()->SetEulerAngles(angles);
    Transform* camera = Camera::main()->transform();
    // Read after the body has turned, because a POV that hangs below the body moves with it.
    camera->SetPosition(eye->position());
    camera->SetRotation(Quaternion::Euler(angles));
}

void RoomView::LookAt(const Vector3& point) {
    Transform* eye = Eye();
    if (!eye) return;
    const Vector3 towards = point - eye->position();
    // The limit is on the squared length: a point nearer than 0.0001 units gives no usable
    // direction.
    if (towards.sqrMagnitude() < 1e-8f) return;
    Look(Quaternion::LookRotation(towards).eulerAngles());
}

Transform* RoomView::Container() {
    if (!GameManager::instance) return nullptr;
    return GameManager::instance->currentPuzzle.get();
}

Light* RoomView::Flashlight() {
    if (!Player::instance) return nullptr;
    Transform* at = Player::instance->transform()->Find("flashlight");
    return at ? at->gameObject()->GetComponent<Light>() : nullptr;
}

}  // namespace quill
