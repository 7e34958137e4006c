// The screen interface over the view and the phone: start, loading, end and reset screens,
// the alert banner, popup texts, the subtitle line, the flash vignette and the fade overlay;
// it also routes presses on the named HUD buttons and offers rating, sharing and language.
#pragma once

#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quill {

class Player;

class UIManager : public platform::Behaviour {
public:
    static inline platform::Ref<UIManager> instance;

    platform::Ref<Player> player;

    platform::Ref<platform::Text> ui_popup_text;
    platform::Ref<platform::Text> subtitles_text;
    platform::Ref<platform::CanvasGroup> start_screen;
    platform::Ref<platform::Transform> end_screen;
    platform::Ref<platform::Transform> reset_screen;
    platform::Ref<platform::CanvasGroup> loading_screen;
    platform::Ref<platform::RectTransform> alertsContainer;
    platform::Ref<platform::Image> vignette;
    platform::Ref<platform::Image> overlay;
    platform::AudioClip alertSound;
    std::string storeUrl = "https://quillmire.example/store";
    std::string contactUrl = "https://quillmire.example/contact";
    std::string gameUrl = "https://quillmire.example/";
    // Seconds the end screen's results stand alone before the credits come up over them.
    float creditsDelay = 6.0f;

    void Init();
    void LevelStart();
    void Loading(bool state);
    void ChangeLanguage(const std::string& lang);
    void ShowEndScreen();
    // The end screen's "credits" panel, shown by itself after `creditsDelay`.
    void ShowCredits();
    void ToggleResetScreen(bool state);
    void StartOver();
    void PopupText(const std::string& text, platform::Vector3 pos, platform::Vector3 rot,
                   float duration, float pause, int anim, const std::string& color, int fontSize,
                   float delay);
    void ShowAlert(const std::string& param);
    void ShowAlert(const std::string& title, const std::string& msg);
    void HideAlert();
    void ToggleSubtitlte(const std::string& txt, bool append);
    void RateGame();
    void Share();
    void FlahOverlay(const std::string& color);
    void FlashOverlay(platform::Color color, float duration, int loops);
    void FadeOverlay(platform::Color color, float duration, bool fadeIn);
    void FadeToBlack(float duration);
    void FadeToWhite(float duration);
    void FadeOutOverlay();
    void BounceUIElement(platform::Transform* target);

    // An alert text as title and message: split at its first ":" only, so a message may hold
    // a colon of its own; a text without one is all title.
    static std::pair<std::string, std::string> SplitAlert(const std::string& text);
    // The end screen's results: the time played and the hints the player used.
    static std::string ResultsText(int gameTime, int hintsUsed);
    // "v", the game's version, "/" and the last four characters of the engine's.
    static std::string VersionText();
    // The app an icon button starts: "app-Camera" starts "Camera".
    static std::string AppOfIcon(const std::string& buttonName);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UseUICamera();
    void RoutePress(platform::GameObject* pressed);
    void PressStart(platform::GameObject* button);
    void SlideInAlert(platform::RectTransform* alert);
    platform::GameObject* SubtitlePanel() const;

    platform::Ref<platform::GameObject> clickedObject;
    platform::Ref<platform::Canvas> canvas;
    platform::Color vignetteColor_;
    float alertRestY_ = 0.0f;
};

}  // namespace quill
