/*
 * Holds the state of a playthrough and moves it between storage, the scene and the other managers.
 * Awake reads the options and progress, then Start finds the level containers and shows the level
 * that was read or authored. LevelStart begins play and the repeating timer, whose ticks count the
 * time and feed frame rate readings to the quality switch. NextLevel swaps containers and saves.
 * Other managers are reached through their static instances and tested before use, so a scene may
 * lack some of them.
 */
#include "core/GameManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AnalyticsManager.h"
#include "core/Comfort.h"
#include "core/DynamicResolution.h"
#include "core/PuzzleManager.h"
#include "exploration/CameraController.h"
#include "exploration/Player.h"
#include "phone/AppHints.h"
#include "phone/AppMessenger.h"
#include "phone/AppNotes.h"
#include "phone/ChatSave.h"
#include "phone/PhoneOS.h"
#include "phone/apps/AppMedia.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/MathJson.h"
#include "platform/physics/Physics.h"
#include "platform/render/AmbientOcclusion.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/services/Haptics.h"
#include "platform/services/JsonRecord.h"
#include "platform/services/Preferences.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/Storage.h"
#include "presentation/AudioManager.h"
#include "presentation/UIManager.h"

namespace quill {

using namespace platform;

namespace {
constexpr const char* kReflectionsPath = "/Stage/Lighting/Reflections";
}  // namespace

// Timer and ResetTime are also called through these strings further down, so a rename has to reach
// both places.
QUILL_TYPE(GameManager, Behaviour) {
    type.Priority(-1000)
        .Field("targetFramerate", &GameManager::targetFramerate)
        .Field("gravity", &GameManager::gravity)
        .Field("options", &GameManager::options)
        .Field("reflections", &GameManager::reflections)
        .Field("gameState", &GameManager::gameState)
        .Field("level", &GameManager::level)
        .Field("gameTime", &GameManager::gameTime)
        .Field("fps", &GameManager::fps)
        .Field("avgFps", &GameManager::avgFps)
        .Field("resetCount", &GameManager::resetCount)
        .Field("player", &GameManager::player)
        .Field("puzzlesContainer", &GameManager::puzzlesContainer)
        .Field("currentPuzzle", &GameManager::currentPuzzle)
        .Method("LoadLevel", &GameManager::LoadLevel)
        .Method("LevelStart", &GameManager::LevelStart)
        .Method("NextLevel", &GameManager::NextLevel)
        .Method("StartTimer", &GameManager::StartTimer)
        .Method("Timer", &GameManager::Timer)
        .Method("ToggleInteractions", &GameManager::ToggleInteractions)
        .Method("SavePlayerData", &GameManager::SavePlayerData)
        .Method("SaveGameOptions", &GameManager::SaveGameOptions)
        .Method("UpdateGameOptions", &GameManager::UpdateGameOptions)
        .Method("ChangeQualityLevel", &GameManager::ChangeQualityLevel)
        .Method("ResetPlayerData", &GameManager::ResetPlayerData)
        .Method("Restart", &GameManager::Restart)
        .Method("SlowMo", &GameManager::SlowMo)
        .Method("ResetTime", &GameManager::ResetTime)
        .Method("Vibration", &GameManager::Vibration)
        .StaticMethod("OpenURL", &GameManager::OpenURL);
}

// Loading, saving and resetting all build on this one path, and the name of the kept unreadable
// copy is derived from it.
std::string GameManager::SavePath() {
    return Storage::persistentDataPath() + "/save.dat";
}

// Options and progress are read here because Start goes straight on to show a level and needs the
// number by then.
void GameManager::Awake() {
    instance = this;
    Time::SetTargetFrameRate(targetFramerate);
    Physics::gravity = gravity;
    LoadGameOptions();
    LoadPlayerData();
}

void GameManager::Start() {
    player = Player::instance;
    if (GameObject* container = gameObject()->scene()->Find("/Gameplay/Puzzles")) {
        puzzlesContainer = container->transform();
    } else {
        Log::Write("GameManager: the scene has no Gameplay/Puzzles");
    }
    // Called even when the container was not found, because LoadLevel also takes the loading
    // screen away.
    LoadLevel();
}

// Only fills the options, with a default for each missing key. Quality and sound settings take
// effect when UpdateGameOptions runs.
void GameManager::LoadGameOptions() {
    options.music = Preferences::GetInt("music", 1);
    options.sound = Preferences::GetInt("sound", 1);
    options.haptics = Preferences::GetInt("haptics", 1);
    options.quality = Preferences::GetInt("quality", 0);
    options.lang = Preferences::GetString("lang", "EN");
    options.subs = Preferences::GetInt("subs", 0);
    Comfort::Load();
}

void GameManager::LoadPlayerData() {
    gameTime = Preferences::GetInt("gameTime", 0);
    resetCount = Preferences::GetInt("resetCount", 0);
    if (!Storage::Exists(SavePath())) {
        Log::Write("No save file");
        return;
    }
    ReadSaveFile();
    // A level of -1 means none was chosen, so a number authored in the scene wins over the saved
    // one. If there is no save either, LoadLevel turns the -1 into 1.
    if (saveData && level == -1) level = saveData->level;
}

// An unreadable save is kept beside the original before anything can overwrite it, and
// the game goes on as without a save.
void GameManager::ReadSaveFile() {
    const auto text = Storage::ReadAllText(SavePath());
    if (!text) return;
    std::string error;
    saveData = JsonRecord::Read<SaveData>(*text, &error, "save.dat");
    // A read that yields neither data nor an error text counts as having no save, and no copy is
    // kept for it.
    if (saveData || error.empty()) return;
    const std::string kept = SavePath() + ".bad";
    Storage::Copy(SavePath(), kept);
    Log::Info("save.dat is not valid JSON ({}); kept as save.dat.bad, starting without a save",
              error);
}

// The level number is the child index, so level 1 is the second child of the container. Reordering
// the children in the scene changes what existing saves point to.
Transform* GameManager::LevelContainer(int number) const {
    if (!puzzlesContainer) return nullptr;
    return puzzlesContainer->GetChild(number);
}

void GameManager::LoadLevel() {
    if (level == -1) level = 1;
    ShowLevel();
    // Whatever the scene lacked, the player is not left behind the loading screen.
    if (UIManager::instance) UIManager::instance->Loading(false);
}

// A save from a game with more levels, or a number no level has: the furthest level there
// is, so that the player is never left in an empty world.
int GameManager::ExistingLevel(int number) const {
    // The container must exist and have at least one child, which ShowLevel checks first. With
    // five children, last is 4: number 9 gives 4 and number -3 gives 1. With a single child, -3
    // gives 0, because min(1, 0) keeps the result in range.
    const int last = puzzlesContainer->childCount() - 1;
    if (number >= 0 && number <= last) return number;
    const int shown = number > last ? last : std::min(1, last);
    Log::Info("Level {} has no container under Gameplay/Puzzles ({} levels); starting level {}",
              number, last + 1, shown);
    return shown;
}

void GameManager::ShowLevel() {
    if (!puzzlesContainer) return;
    if (puzzlesContainer->childCount() == 0) {
        Log::Info("GameManager: Gameplay/Puzzles holds no level");
        return;
    }
    // The corrected number is stored back, so the next save writes the level that is really shown.
    level = ExistingLevel(level);
    Transform* container = LevelContainer(level);
    // All containers are switched off first, so it does not matter which ones the scene was
    // authored with as active. The current level is set before its container is activated, so code
    // run by the activation already finds it.
    for (Transform* child : puzzlesContainer->children()) child->gameObject()->SetActive(false);
    currentPuzzle = container;
    container->gameObject()->SetActive(true);
    if (Transform* start = container->Find("Player Start")) {
        PlaceAtStart(start);
    } else {
        Log::Info("Level {}: {} has no Player Start", level,
                  Scene::PathOf(container->gameObject()));
    }
    // Must come after currentPuzzle is set, since the Interactions child is looked up beneath it.
    ToggleInteractions(false);
}

// The body keeps its own height; the look angles start from the start's rotation whichever
// of the two first frames runs first.
void GameManager::PlaceAtStart(const Transform* start) {
    if (!player) return;
    Transform* body = player->transform();
    const Vector3 at = start->position();
    // Only x and z come from the start: a start at (3, 0, 7) and a body at height 1.2 give (3,
    // 1.2, 7).
    body->SetPosition({at.x, body->position().y, at.z});
    body->SetRotation(start->rotation());
    player->lookRotation = body->eulerAngles();
}

// Listeners of onLevelStart run before the puzzle's own Init. PuzzleManager::currentPuzzle is a
// separate object from this class's currentPuzzle, which is the transform of the level container.
void GameManager::LevelStart() {
    if (player) player->Init();
    StartTimer();
    if (AudioManager::instance) AudioManager::instance->FadeMusic(0.0f, level == 1 ? 10.0f : 3.0f);
    onLevelStart.Invoke();
    if (PuzzleManager::currentPuzzle) PuzzleManager::currentPuzzle->Init();
}

// Unlike ShowLevel, this does not place the player at a start point or touch the timer; the change
// of level is only a swap of containers.
void GameManager::NextLevel() {
    if (!currentPuzzle) {
        Log::Write("NextLevel: no level is shown");
        return;
    }
    // The last level is passed too, though nothing follows it.
    if (AnalyticsManager::instance) AnalyticsManager::instance->AnalyticsLevelEvent("Complete");
    // The next container is looked up before anything changes, so on the last level the number and
    // the shown container stay as they are.
    Transform* next = LevelContainer(level + 1);
    if (!next) {
        Log::Info("NextLevel: level {} is the last one; it stays shown", level);
        return;
    }
    currentPuzzle->gameObject()->SetActive(false);
    ++level;
    currentPuzzle = next;
    next->gameObject()->SetActive(true);
    onLevelStart.Invoke();
    if (PuzzleManager::currentPuzzle) PuzzleManager::currentPuzzle->Init();
    // Saved last, after the number has gone up, so a reload begins at the new level and not at the
    // one just completed.
    SavePlayerData();
}

// Cancelling first keeps a single timer: a second LevelStart would otherwise leave two running and
// gameTime would advance by 2 each second. With an initial delay of 0, the first tick does not
// wait a full second.
void GameManager::StartTimer() {
    CancelInvoke("Timer");
    InvokeRepeating("Timer", 0.0f, 1.0f);
}

void GameManager::Timer() {
    ++gameTime;
    if (PhoneOS::instance) PhoneOS::instance->UpdateTime(gameTime);
    // No measuring object, one switched off, or no period measured yet: there is no reading,
    // and a missing reading is not a slow game.
    const DynamicResolution* resolution = DynamicResolution::instance.get();
    if (!resolution || !resolution->isActiveAndEnabled() || !resolution->HasReadings()) return;
    ApplyFrameRateReadings(resolution->currentFps, resolution->currentAvgFps);
}

// Only quality option 0 lets the readings steer the level; with another option, fps and avgFps
// keep their old values. Both readings must agree before a switch: 35 with an average of 28 lowers
// the quality, 60 with 45 raises it, and 45 with 28 changes nothing. The gap between the limits
// keeps the level from flipping back and forth, and the early returns skip work when the level is
// already set.
void GameManager::ApplyFrameRateReadings(int currentFps, int currentAvgFps) {
    if (options.quality != 0) return;
    fps = currentFps;
    avgFps = currentAvgFps;
    if (fps < 40 && avgFps < 30) {
        if (QualitySettings::GetQualityLevel() == 0) return;
        QualitySettings::SetQualityLevel(0);
        SetReflectionsObject(false);
        reflections = false;
        Log::Write("Quality set to LOW");
    } else if (fps > 58 && avgFps > 30) {
        if (QualitySettings::GetQualityLevel() == 1) return;
        QualitySettings::SetQualityLevel(1);
        reflections = true;
        Log::Write("Quality set to DEFAULT");
    }
}

void GameManager::ToggleInteractions(bool state) {
    if (!currentPuzzle) return;
    Transform* interactions = currentPuzzle->Find("Interactions");
    if (!interactions) {
        Log::Info("Level {}: {} has no Interactions", level,
                  Scene::PathOf(currentPuzzle->gameObject()));
        return;
    }
    interactions->gameObject()->SetActive(state);
}

// Progress is split over two stores: time and hints go to the preferences, while level, chats,
// media and notes go to the save file.
void GameManager::SavePlayerData() {
    Preferences::SetInt("gameTime", gameTime);
    if (AppHints::instance) Preferences::SetInt("hintsUsed", AppHints::instance->hintsUsedTotal);
    SaveData data;
    data.level = level;
    // Until the media app owns its list, what was read from the save is carried on.
    if (saveData) {
        // The new record starts out empty, so saving while an app does not exist yet would wipe
        // its part of the file. Lists read earlier are copied in first, then replaced by those of
        // the apps that are present.
        data.chats = saveData->chats;
        data.mediaFiles = saveData->mediaFiles;
        data.notesList = saveData->notesList;
    }
    if (AppMessenger::instance)
        data.chats = ChatSave::Write(AppMessenger::instance->GetActiveChatsFiltered());
    if (AppNotes::instance) data.notesList = AppNotes::instance->GetNotesList();
    if (AppMedia::instance) {
        // Names are appended below, so the carried list has to be emptied first or each save would
        // add the same files again.
        data.mediaFiles.clear();
        for (const std::string& name : AppMedia::instance->GetMediaFilesList())
            data.mediaFiles.emplace_back(name);
    }
    // Updated before the write is tried, so even after a failed write the next save carries on
    // from the newest lists.
    saveData = data;
    if (Storage::WriteAllText(SavePath(), JsonRecord::Write(data))) return;
    // Storage has logged the file and why, and left the last save in place; the next save
    // writes this progress again.
    Log::Write("Progress not saved: save.dat could not be written; the last save is kept");
    if (UIManager::instance) UIManager::instance->ShowAlert("/ui_save_failed");
}

// Stores the options and then applies them, so a caller that has changed options needs only this
// one call.
void GameManager::SaveGameOptions() {
    Preferences::SetInt("music", options.music);
    Preferences::SetInt("sound", options.sound);
    Preferences::SetInt("haptics", options.haptics);
    Preferences::SetInt("quality", options.quality);
    Preferences::SetString("lang", options.lang);
    Preferences::SetInt("subs", options.subs);
    UpdateGameOptions();
}

void GameManager::UpdateGameOptions() {
    ChangeQualityLevel(options.quality);
    if (AudioManager::instance) AudioManager::instance->UpdateOptions();
}

// Values other than 0 and 1 are still passed to the quality settings but leave reflections and
// ambient occlusion as they were.
void GameManager::ChangeQualityLevel(int qualityLevel) {
    QualitySettings::SetQualityLevel(qualityLevel);
    if (qualityLevel != 0 && qualityLevel != 1) return;
    SetReflectionsObject(qualityLevel == 1);
    SwitchAmbientOcclusion(qualityLevel == 1);
    reflections = qualityLevel == 1;
}

void GameManager::SwitchAmbientOcclusion(bool enabled) {
    if (!CameraController::instance || !CameraController::instance->mainCam) return;
    GameObject* camera = CameraController::instance->mainCam->gameObject();
    if (auto* occlusion = camera->GetComponent<AmbientOcclusion>()) occlusion->SetEnabled(enabled);
}

void GameManager::SetReflectionsObject(bool active) {
    if (GameObject* object = gameObject()->scene()->Find(kReflectionsPath))
        object->SetActive(active);
}

// Deleting the preferences removes the options and play time as well. The reset count survives
// because it is held in the member and written back afterwards: a count of 2 is stored again as 3.
// The save file is emptied, not removed, so it still exists at the next start. Values already
// loaded into memory are not touched here.
void GameManager::ResetPlayerData() {
    Preferences::DeleteAll();
    ++resetCount;
    Preferences::SetInt("resetCount", resetCount);
    if (Storage::Exists(SavePath())) Storage::Truncate(SavePath());
}

void GameManager::Restart() {
    Engine::Restart();
}

void GameManager::SlowMo(float duration) {
    Time::SetTimeScale(0.3f);
    // The delay is scaled because Invoke counts game time: 2 real seconds at a time scale of 0.3
    // are 0.6 game seconds. A duration of -1 or less schedules no reset, so slow motion lasts
    // until something else sets the time scale.
    if (duration > -1.0f) Invoke("ResetTime", duration * 0.3f);
}

void GameManager::ResetTime() {
    Time::SetTimeScale(1.0f);
}

void GameManager::Vibration(const std::string& preset) {
    if (options.haptics == 0) return;
    // A name that matches no preset plays nothing.
    if (const auto named = Haptics::PresetNamed(preset)) Haptics::Play(*named);
}

void GameManager::OpenURL(const std::string& url) {
    Application::OpenURL(url);
}

// Turns pixels into fractions of the screen: a pointer at x 960 on a screen 1920 wide gives 0.5.
// The casts avoid any dependence on integer division.
Vector3 GameManager::GetRelativeMousePosition() {
    const Vector2 pointer = Input::mousePosition();
    return {pointer.x / static_cast<float>(Screen::width()),
            pointer.y / static_cast<float>(Screen::height()), 0.0f};
}

Rect GameManager::GetScreenBounds() {
    Camera* camera = Camera::main();
    if (!camera) return {};
    // Both corners are taken at depth 10, so with a perspective camera the bounds hold for that
    // distance only. The last two numbers handed to the rectangle are the upper right corner, not
    // a width and height.
    const Vector3 lowerLeft = camera->ViewportToWorldPoint({0.0f, 0.0f, 10.0f});
    const Vector3 upperRight = camera->ViewportToWorldPoint({1.0f, 1.0f, 10.0f});
    return {lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y};
}

// Expects a count of seconds that is not negative: 3725 gives 01:02'05''. Hours wrap after a day,
// so 90000 seconds, or 25 hours, show as 01:00'00''.
std::string GameManager::NiceTime(int timer) {
    const int hours = (timer / 3600) % 24;
    const int minutes = (timer / 60) % 60;
    const int seconds = timer % 60;
    return fmt::format("{:02}:{:02}'{:02}''", hours, minutes, seconds);
}

void GameManager::Update() {
    if (Input::GetKeyDown("F5")) Restart();
    if (Input::GetKeyDown("F12")) ScreenCapture::CaptureScreenshot("Screenshot.png");
    // While either input is held, 5 is written every frame and overrides slow motion. The scale
    // returns to 1 only in the frame of a release, so at other times a scale set elsewhere is left
    // alone. Releasing one input while the other is still held keeps the fast speed.
    const bool fast = Input::GetKey("LeftShift") || Input::GetMouseButton(1);
    if (fast) {
        Time::SetTimeScale(5.0f);
    } else if (Input::GetKeyUp("LeftShift") || Input::GetMouseButtonUp(1)) {
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace quill
