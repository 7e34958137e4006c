// The spine of the game: start-up options and save file, the level sequence under
// "Gameplay/Puzzles", the one-second game clock with the automatic quality switch, and
// small shared services (haptics, slow motion, play-time text, pointer position, links).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/GameOptions.h"
#include "core/GameState.h"
#include "core/SaveData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace quill {

class Player;

class GameManager : public platform::Behaviour {
public:
    static inline platform::Ref<GameManager> instance;

    int targetFramerate = 60;
    platform::Vector3 gravity{0.0f, -9.81f, 0.0f};
    GameOptions options;
    bool reflections = true;
    GameState gameState = GameState::Loaded;
    int level = 1;
    int gameTime = 0;
    int fps = 0;
    int avgFps = 0;
    int resetCount = 0;
    platform::Ref<Player> player;
    std::optional<SaveData> saveData;
    platform::Ref<platform::Transform> puzzlesContainer;
    platform::Ref<platform::Transform> currentPuzzle;
    platform::Signal<> onLevelStart;

    void LoadGameOptions();
    void LoadPlayerData();
    void LoadLevel();
    void LevelStart();
    void NextLevel();
    void StartTimer();
    void Timer();
    // The quality switch of the timer for one pair of frame-rate readings.
    void ApplyFrameRateReadings(int currentFps, int currentAvgFps);
    void ToggleInteractions(bool state);
    void SavePlayerData();
    void SaveGameOptions();
    void UpdateGameOptions();
    void ChangeQualityLevel(int qualityLevel);
    // Shows or hides "Stage/Lighting/Reflections", reached whether it is active or not; the
    // quality switch and the flashlight both go through here.
    void SetReflectionsObject(bool active);
    const std::optional<SaveData>& GetSaveData() const { return saveData; }
    void ResetPlayerData();
    void Restart();
    void SlowMo(float duration);
    void ResetTime();
    void Vibration(const std::string& preset);

    static void OpenURL(const std::string& url);
    static platform::Vector3 GetRelativeMousePosition();
    static platform::Rect GetScreenBounds();
    static std::string NiceTime(int timer);
    static std::string SavePath();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Transform* LevelContainer(int number) const;
    void ShowLevel();
    void ReadSaveFile();
    int ExistingLevel(int number) const;
    void PlaceAtStart(const platform::Transform* start);
    void SwitchAmbientOcclusion(bool enabled);
};

}  // namespace quill
