/*
 * Drives the HUD from two directions: other code calls the public methods, and Update turns a
 * mouse press on the event system's selected object into an action chosen by that object's name.
 * Awake must run first, since it publishes `instance` and records the resting vignette colour and
 * alert height that later flashes and slides return to. Start then finds the player and the camera
 * and puts the screens in their opening state through Init. Effects run as tweens whose end
 * callbacks switch objects off or destroy them, so each callback holds a Ref and tests it before
 * use.
 */
#include "presentation/UIManager.h"

#include "core/GameManager.h"
#include "exploration/Player.h"
#include "phone/AppHints.h"
#include "phone/PhoneOS.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Application.h"
#include "platform/services/Preferences.h"
#include "platform/services/ShareSheet.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTween.h"
#include "presentation/AudioManager.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

// The strings are the names these members are looked up by, so a renamed member needs its string
// kept in step; ShowEndScreen, for one, schedules "ShowCredits" by name. ShowAlert is overloaded,
// and the cast picks the one-string form, which translates its argument.
QUILL_TYPE(UIManager, Behaviour) {
    type.Field("ui_popup_text", &UIManager::ui_popup_text)
        .Field("subtitles_text", &UIManager::subtitles_text)
        .Field("start_screen", &UIManager::start_screen)
        .Field("end_screen", &UIManager::end_screen)
        .Field("reset_screen", &UIManager::reset_screen)
        .Field("loading_screen", &UIManager::loading_screen)
        .Field("alertsContainer", &UIManager::alertsContainer)
        .Field("vignette", &UIManager::vignette)
        .Field("overlay", &UIManager::overlay)
        .Field("alertSound", &UIManager::alertSound)
        .Field("storeUrl", &UIManager::storeUrl)
        .Field("contactUrl", &UIManager::contactUrl)
        .Field("gameUrl", &UIManager::gameUrl)
        .Field("creditsDelay", &UIManager::creditsDelay)
        .Method("Init", &UIManager::Init)
        .Method("LevelStart", &UIManager::LevelStart)
        .Method("Loading", &UIManager::Loading)
        .Method("ChangeLanguage", &UIManager::ChangeLanguage)
        .Method("ShowEndScreen", &UIManager::ShowEndScreen)
        .Method("ShowCredits", &UIManager::ShowCredits)
        .Method("ToggleResetScreen", &UIManager::ToggleResetScreen)
        .Method("StartOver", &UIManager::StartOver)
        .Method("ShowAlert",
                static_cast<void (UIManager::*)(const std::string&)>(&UIManager::ShowAlert))
        .Method("HideAlert", &UIManager::HideAlert)
        .Method("RateGame", &UIManager::RateGame)
        .Method("Share", &UIManager::Share)
        .Method("FlahOverlay", &UIManager::FlahOverlay)
        .Method("FadeToBlack", &UIManager::FadeToBlack)
        .Method("FadeToWhite", &UIManager::FadeToWhite)
        .Method("FadeOutOverlay", &UIManager::FadeOutOverlay)
        .Method("BounceUIElement", &UIManager::BounceUIElement);
}

namespace {

constexpr const char* kShareSubject = "Quillmire";
constexpr const char* kShareText = "I completed Quillmire. Are you up to the challenge?";

// Fades a canvas group and switches its object off when the fade ends.
void FadeOutGroup(const Ref<CanvasGroup>& group, float duration, Ease ease) {
    // The lambda copies the Ref because the fade outlives this call, and the screen may be gone by
    // the time it ends. Switching the object off, rather than leaving it at zero alpha, also takes
    // it out of the way of input.
    UiTween::Fade(group.get(), 0.0f, duration).SetEase(ease).OnComplete([group] {
        if (group) group->gameObject()->SetActive(false);
    });
}

}  // namespace

void UIManager::Awake() {
    instance = this;
    // Read before any flash can run: FlashOverlay changes the image's colour, so a later reading
    // could catch a flash halfway and make that the colour to return to.
    if (vignette) vignetteColor_ = vignette->color;
    if (alertsContainer) {
        // The height the banner has in the scene is where each slide-in ends. Without an "alert"
        // child it stays 0, and no slide is started either.
        if (auto* alert = RectTransform::Of(alertsContainer->Find("alert")))
            alertRestY_ = alert->anchoredPosition.y;
    }
}

void UIManager::Start() {
    // GameManager must have set its instance before this runs; otherwise `player` is left as it
    // was, and if that is empty the flashlight button does nothing.
    if (GameManager::instance) player = GameManager::instance->player;
    UseUICamera();
    if (alertsContainer) alertsContainer->gameObject()->SetActive(false);
    if (GameObject* panel = SubtitlePanel()) panel->SetActive(false);
    if (start_screen) {
        if (Text* version = start_screen->GetComponentAt<Text>("version_text"))
            version->text = VersionText();
    }
    Init();
}

// The canvas is drawn by the camera named "UI Camera", wherever the scene keeps it.
void UIManager::UseUICamera() {
    canvas = GetComponent<Canvas>();
    if (!canvas) return;
    // The first camera with the right name wins and ends the search. If none matches, the canvas
    // keeps the camera it already had.
    for (Camera* camera : FindObjectsOfType<Camera>(true)) {
        if (camera->gameObject()->name != "UI Camera") continue;
        canvas->worldCamera = camera;
        return;
    }
}

std::string UIManager::VersionText() {
    const std::string engine = Application::engineVersion();
    // The length test keeps substr from starting before the string: an engine version
    // "2021.3.16f1" gives "16f1", while one of four characters or fewer is used whole. With game
    // version "1.2" the result is "v1.2/16f1".
    const std::string tail = engine.size() > 4 ? engine.substr(engine.size() - 4) : engine;
    return "v" + Application::version() + "/" + tail;
}

void UIManager::Init() {
    const bool ready =
        GameManager::instance && GameManager::instance->gameState == GameState::Ready;
    // A game already in the Ready state skips the start screen; in any other state, or with no
    // GameManager, the screen is shown. The loading screen is raised in both cases and stays up
    // until Loading(false) is called.
    if (start_screen) start_screen->gameObject()->SetActive(!ready);
    Loading(true);
}

void UIManager::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    // The selection belongs to the event system, not to this click, so it can still be the button
    // of an earlier press. Actions that must not repeat therefore need a guard of their own, as
    // PressStart has.
    GameObject* pressed = EventSystem::current()->currentSelectedGameObject();
    clickedObject = pressed;
    if (!pressed) return;
    RoutePress(pressed);
}

void UIManager::RoutePress(GameObject* pressed) {
    const std::string& name = pressed->name;
    if (name == "start_btn") {
        PressStart(pressed);
    } else if (name == "btn_info") {
        GameManager::OpenURL(contactUrl);
    } else if (name == "cam_flashlight_btn") {
        if (player) player->ToggleFlashlight();
    } else if (name == "btn_options") {
        if (PhoneOS::instance) PhoneOS::instance->RunApp("Settings");
    } else if (name == "apps_btn") {
        if (PhoneOS::instance) PhoneOS::instance->ShowHomeScreen();
    }
    // Tested apart from the chain above, because app icons are matched by part of the name instead
    // of the whole. "apps_btn" does not contain "app-", so the home button never falls through to
    // an app launch.
    if (name.find("app-") == std::string::npos || !PhoneOS::instance) return;
    if (const std::string app = AppOfIcon(name); !app.empty()) PhoneOS::instance->RunApp(app);
}

// "app-Messages" names the app "Messages": the piece after the first "-", up to the next.
std::string UIManager::AppOfIcon(const std::string& buttonName) {
    const std::size_t first = buttonName.find('-');
    if (first == std::string::npos) return {};
    const std::size_t end = buttonName.find('-', first + 1);
    // For "app-Messages-2" the dashes are at 3 and 12, so 8 characters are taken from index 4:
    // "Messages". A name ending at its first dash, such as "app-", gives an empty string, which
    // RoutePress does not launch.
    return buttonName.substr(first + 1,
                             end == std::string::npos ? std::string::npos : end - first - 1);
}

// The button stays selected after its press; once switched off it must not start twice.
void UIManager::PressStart(GameObject* button) {
    // An object without a Button component has nothing to switch off, so it starts the level on
    // each press routed here.
    if (auto* control = button->GetComponent<Button>()) {
        if (!control->IsInteractable()) return;
        control->interactable = false;
    }
    LevelStart();
}

void UIManager::LevelStart() {
    // The fade only begins here; the level starts at once beneath it, without waiting for the
    // second the fade takes.
    if (start_screen) FadeOutGroup(start_screen, 1.0f, Ease::InSine);
    if (GameManager::instance) GameManager::instance->LevelStart();
}

// Showing does not stop a fade-out under way: when the level loader's fade-out and this
// start-up's show fall into one frame, in either order, the screen still goes.
void UIManager::Loading(bool state) {
    if (!loading_screen) return;
    if (state) {
        loading_screen->gameObject()->SetActive(true);
        loading_screen->alpha = 1.0f;
        return;
    }
    FadeOutGroup(loading_screen, 1.0f, Ease::InCubic);
}

void UIManager::ChangeLanguage(const std::string& lang) {
    // The language is switched before the options are saved, so the save sees the state after the
    // change.
    if (LocalizationManager::instance) LocalizationManager::instance->ChangeLanguage(lang);
    if (GameManager::instance) GameManager::instance->SaveGameOptions();
}

void UIManager::ShowEndScreen() {
    if (!end_screen) return;
    end_screen->gameObject()->SetActive(true);
    // Scheduled before the results text is looked up, so an end screen without "results_text"
    // still gets its credits.
    Invoke("ShowCredits", creditsDelay);
    Text* results = end_screen->GetComponentAt<Text>("results_text");
    if (!results) return;
    const int played = GameManager::instance ? GameManager::instance->gameTime : 0;
    // The hints app's running total is preferred; when the app is not present, the stored count is
    // used, or 0 if none was stored.
    const int hints = AppHints::instance ? AppHints::instance->hintsUsedTotal
                                         : Preferences::GetInt("hintsUsed", 0);
    results->text = ResultsText(played, hints);
}

std::string UIManager::ResultsText(int gameTime, int hintsUsed) {
    // Each value follows its translated label directly, so any space or colon between them has to
    // be part of the translation.
    return LocalizationManager::Translate("/ui_endtruth") + GameManager::NiceTime(gameTime) + "\n" +
           LocalizationManager::Translate("/ui_endhints") + std::to_string(hintsUsed);
}

void UIManager::ShowCredits() {
    if (!end_screen) return;
    Transform* credits = end_screen->Find("credits");
    if (!credits) {
        Log::Info("{}: the end screen has no \"credits\"", Scene::PathOf(end_screen->gameObject()));
        return;
    }
    // The panel is switched on before its fade starts. Without a CanvasGroup it simply appears at
    // full strength.
    credits->gameObject()->SetActive(true);
    if (auto* group = credits->gameObject()->GetComponent<CanvasGroup>())
        UiTween::Fade(group, 1.0f, 1.5f).From(0.0f);
}

void UIManager::ToggleResetScreen(bool state) {
    if (reset_screen) reset_screen->gameObject()->SetActive(state);
}

// The options live in memory across the reset and are stored again before the reload.
void UIManager::StartOver() {
    if (!GameManager::instance) return;
    GameManager::instance->ResetPlayerData();
    if (LocalizationManager::instance)
        LocalizationManager::instance->ChangeLanguage(
            LocalizationManager::instance->currentLanguage);
    GameManager::instance->SaveGameOptions();
    GameManager::instance->Restart();
}

// Copies the template text and lets the copy remove itself. After `delay` it comes in over
// `duration`, stands for `pause`, then fades out over half of `duration`: with 1, 2 and a delay of
// 0.5 it is gone after 0.5 + 1 + 2 + 0.5 = 4 seconds. `anim` 0 grows it from nothing, 1 moves it
// up by 15 and 2 sideways by 100, the last two while fading in.
void UIManager::PopupText(const std::string& text, Vector3 pos, Vector3 rot, float duration,
                          float pause, int anim, const std::string& color, int fontSize,
                          float delay) {
    if (!ui_popup_text) return;
    Text* popup = Instantiate(ui_popup_text.get(), transform());
    if (!popup) return;
    popup->gameObject()->SetActive(true);
    // An empty colour keeps the template's, just as a font size of -1 keeps the template's size
    // below.
    if (!color.empty()) Color::TryParseHtml(color, popup->color);
    popup->text = text;
    if (fontSize != -1) popup->fontSize = fontSize;
    Transform* place = popup->transform();
    place->SetLocalEulerAngles(rot);
    // A position within about 0.00001 of the origin counts as not given, and the text goes to this
    // object's own position. A popup therefore cannot be placed exactly at the origin unless this
    // object is there.
    place->SetPosition(pos.sqrMagnitude() < 1e-10f ? transform()->position() : pos);
    // Any other kind of animation leaves the text where it was put, for good.
    if (anim < 0 || anim > 2) return;

    const float d = duration;
    // Taken before any fade changes it, so a half-transparent colour fades in to its own alpha and
    // not to 1.
    const float shown = popup->color.a;
    Ref<Graphic> label(popup);
    Sequence sequence = Sequence::Create();
    if (anim == 0) {
        sequence.Append(TransformTween::Scale(place, place->localScale(), d)
                            .From(Vector3::zero)
                            .SetEase(Ease::OutBack));
    } else {
        sequence.Append(UiTween::Fade(label.get(), shown, d / 2.0f).From(0.0f));
        sequence.Join((anim == 1 ? TransformTween::LocalMoveY(place, 15.0f, d)
                                 : TransformTween::LocalMoveX(place, 100.0f, d))
                          .SetRelative()
                          .SetEase(Ease::OutBack));
    }
    // Held as a Ref for the end callback, because the popup is a child of this object and can be
    // destroyed with it before the sequence finishes.
    Ref<GameObject> copy(popup->gameObject());
    sequence.AppendInterval(pause)
        .Append(UiTween::Fade(label.get(), 0.0f, d / 2.0f))
        .SetDelay(delay)
        .SetTarget(copy.get())
        .OnComplete([copy] {
            if (copy) Destroy(copy.get());
        });
}

std::pair<std::string, std::string> UIManager::SplitAlert(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return {text, ""};
    // The colon is dropped but a space after it is kept: "Mail: at 10:30" becomes "Mail" and " at
    // 10:30".
    return {text.substr(0, colon), text.substr(colon + 1)};
}

void UIManager::ShowAlert(const std::string& param) {
    // Translation comes before the split, so the colon that separates title from message is the
    // one in the translated text, not one in the key.
    auto [title, msg] = SplitAlert(LocalizationManager::Translate(param));
    ShowAlert(title, msg);
}

void UIManager::ShowAlert(const std::string& title, const std::string& msg) {
    if (!alertsContainer) return;
    Transform* alert = alertsContainer->Find("alert");
    if (alert) {
        if (Text* heading = alert->GetComponentAt<Text>("title")) heading->text = title;
        if (Text* body = alert->GetComponentAt<Text>("text")) body->text = msg;
    }
    // The container is shown and the sound played even when there is no "alert" child to fill in
    // or slide.
    alertsContainer->gameObject()->SetActive(true);
    if (auto* rect = RectTransform::Of(alert)) SlideInAlert(rect);
    if (AudioManager::instance) AudioManager::instance->PlaySound(alertSound);
}

void UIManager::SlideInAlert(RectTransform* alert) {
    // An alert arriving during another's slide drops that tween and starts again from 50. The end
    // point is the height stored in Awake, since the current one may be partway.
    TweenManager::Kill(alert);
    UiTween::AnchorPosY(alert, alertRestY_, 0.3f).From(50.0f);
}

void UIManager::HideAlert() {
    if (alertsContainer) alertsContainer->gameObject()->SetActive(false);
}

GameObject* UIManager::SubtitlePanel() const {
    if (!subtitles_text) return nullptr;
    // The text's parent is taken to be its panel, so the background is hidden along with the
    // words; moving the text in the hierarchy changes what gets hidden.
    Transform* parent = subtitles_text->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

void UIManager::ToggleSubtitlte(const std::string& txt, bool append) {
    GameObject* panel = SubtitlePanel();
    if (txt.empty()) {
        // Hiding leaves the text itself untouched, so a later call with `append` set continues
        // from the old lines.
        if (panel) panel->SetActive(false);
        return;
    }
    if (!subtitles_text) return;
    subtitles_text->text = append ? subtitles_text->text + "\n" + txt : txt;
    if (panel) panel->SetActive(true);
}

void UIManager::RateGame() {
    GameManager::OpenURL(storeUrl);
}

void UIManager::Share() {
    ShareSheet::Share(std::string(kShareSubject) + "\n" + kShareText + "\n" + gameUrl);
}

// Text that is no colour leaves the flash opaque black.
void UIManager::FlahOverlay(const std::string& color) {
    Color parsed = Color::black;
    Color::TryParseHtml(color, parsed);
    FlashOverlay(parsed, 0.7f, 1);
}

void UIManager::FlashOverlay(Color color, float duration, int loops) {
    if (!vignette) return;
    // Completed rather than killed, so that the running flash's callback restores the active state
    // before it is read below. Read in mid-flash, it would be true and a normally hidden vignette
    // would stay on.
    TweenManager::Complete(vignette.get());
    Ref<Image> image = vignette;
    const bool wasActive = image->gameObject()->activeSelf();
    image->gameObject()->SetActive(true);
    // A single loop runs from the flash colour to the resting one. Yoyo turns each second loop
    // around, so an even count ends on the flash colour instead.
    UiTween::ColorTo(image.get(), vignetteColor_, duration)
        .From(color)
        .SetEase(Ease::InCubic)
        .SetLoops(loops, LoopType::Yoyo)
        .OnComplete([image, wasActive] {
            if (image) image->gameObject()->SetActive(wasActive);
        });
}

// A new fade replaces one under way, so that a fade-out's end cannot hide a fade-in.
void UIManager::FadeOverlay(Color color, float duration, bool fadeIn) {
    if (!overlay) return;
    // All four components near zero mean white, which is how FadeToWhite asks for it. Opaque black
    // passes unchanged, because its alpha of 1 alone gives a squared length of 1.
    if (static_cast<Vector4>(color).sqrMagnitude() < 1e-10f) color = Color::white;
    TweenManager::Kill(overlay.get());
    overlay->color = color;
    Ref<Graphic> image(overlay.get());
    if (fadeIn) {
        overlay->gameObject()->SetActive(true);
        // A fade-in has no end callback: the overlay stays active and covers the view until a
        // fade-out removes it.
        UiTween::Fade(image.get(), color.a, duration).From(0.0f);
        return;
    }
    UiTween::Fade(image.get(), 0.0f, duration).From(color.a).OnComplete([image] {
        if (image) image->gameObject()->SetActive(false);
    });
}

void UIManager::FadeToBlack(float duration) {
    FadeOverlay(Color(0.0f, 0.0f, 0.0f, 1.0f), duration, true);
}

void UIManager::FadeToWhite(float duration) {
    FadeOverlay(Color(0.0f, 0.0f, 0.0f, 0.0f), duration, true);
}

void UIManager::FadeOutOverlay() {
    FadeOverlay(Color(0.0f, 0.0f, 0.0f, 0.0f), 2.0f, false);
}

void UIManager::BounceUIElement(Transform* target) {
    // A second bounce begun in mid-swell would take the enlarged scale as its start and return to
    // that, so a target already tweening is left alone. The two yoyo loops take 0.15 seconds out
    // and 0.15 back.
    if (!target || TweenManager::IsTweening(target)) return;
    TransformTween::Scale(target, Vector3(1.3f, 1.3f, 1.3f), 0.15f).SetLoops(2, LoopType::Yoyo);
}

}  // namespace quill
