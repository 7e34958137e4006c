/*
 * Runs the in-game phone: home screen, apps, battery gauge, clock, notification badges and gamepad
 * control. Start looks up the parts by child name, and the methods that use them do nothing when a
 * part is missing. The home screen and the app container are siblings that move to child index 1
 * when shown, and RunningApp compares their places to tell which is on top. Both a home slide and
 * an app start raise `slide_`, which lets the callback of an older slide see that it is out of
 * date. Gamepad input ends in the same ShowHomeScreen and RunApp calls that other code can make.
 */
#include "phone/PhoneOS.h"

#include <algorithm>
#include <cmath>

#include "core/Comfort.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "exploration/CameraController.h"
#include "exploration/Player.h"
#include "phone/App.h"
#include "phone/apps/AppCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Gamepad.h"
#include "platform/render/Camera.h"
#include "platform/services/Application.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PadKeyboard.h"
#include "platform/ui/UiTween.h"
#include "presentation/LocalizationManager.h"
#include "presentation/UIManager.h"

namespace quill {

using namespace platform;

QUILL_RECORD(InstalledApp) {
    type.Field("app", &InstalledApp::app).Field("installed", &InstalledApp::installed);
}

// RunApp is overloaded, so the cast picks the version that takes a name.
QUILL_TYPE(PhoneOS, Behaviour) {
    type.Field("homeScreen", &PhoneOS::homeScreen)
        .Field("notificationBadge", &PhoneOS::notificationBadge)
        .Field("clock_text", &PhoneOS::clock_text)
        .Field("apps", &PhoneOS::apps)
        .Field("audioSource", &PhoneOS::audioSource)
        .Field("notificationSound", &PhoneOS::notificationSound)
        .Field("battery", &PhoneOS::battery)
        .Method("ShowHomeScreen", &PhoneOS::ShowHomeScreen)
        .Method("LoadApps", &PhoneOS::LoadApps)
        .Method("InstallApp", &PhoneOS::InstallApp)
        .Method("RunApp", static_cast<void (PhoneOS::*)(const std::string&)>(&PhoneOS::RunApp))
        .Method("CloseAllApps", &PhoneOS::CloseAllApps)
        .Method("ToggleBackground", &PhoneOS::ToggleBackground)
        .Method("UpdateBattery", &PhoneOS::UpdateBattery)
        .Method("UpdateTime", &PhoneOS::UpdateTime)
        .Method("UpdateNotifications", &PhoneOS::UpdateNotifications)
        .Method("OnLevelStart", &PhoneOS::OnLevelStart);
}

namespace {

// The two events are static and outlive any one phone, so a restart has to drop their listeners.
// The constant exists only to run this registration during static initialisation.
[[maybe_unused]] const bool resetOnRestart = [] {
    Engine::AddAppResetHook([] {
        PhoneOS::onShowHomeScreen.Clear();
        PhoneOS::onRunApp.Clear();
    });
    return true;
}();

// Given to each badge copy and used to find it again; a copy under another name could not be
// counted on or removed.
constexpr const char* kBadgeName = "notification";
constexpr Color kAlertRed{1.0f, 0.0f, 0.0f, 1.0f};

Text* FirstText(Transform* root) {
    return root ? root->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
}

bool PlayerMoving() {
    return Player::instance && Player::instance->isMoving;
}

// RunApp leaves this out for the app object named "Camera", so opening that one does not switch
// the main camera off.
void SwitchWorldOff() {
    if (GameManager::instance) GameManager::instance->ToggleInteractions(false);
    if (CameraController::instance && CameraController::instance->mainCam)
        CameraController::instance->mainCam->SetEnabled(false);
}

}  // namespace

void PhoneOS::Awake() {
    instance = this;
    // The player's text size, whichever of the phone and the game manager wakes first.
    if (auto* canvas = GetComponent<Canvas>())
        canvas->textScale = Comfort::TextScale(Comfort::options().textSize);
    if (GameManager::instance)
        GameManager::instance->onLevelStart.Subscribe(this, &PhoneOS::OnLevelStart);
}

// Without this the game manager would go on calling a phone that is gone.
void PhoneOS::OnDestroy() {
    if (GameManager::instance) GameManager::instance->onLevelStart.Unsubscribe(this);
}

void PhoneOS::Start() {
    Transform* self = transform();
    if (Transform* found = self->Find("Header")) header = found->gameObject();
    if (Transform* found = self->Find("Footer")) footer = found->gameObject();
    appsContainer = RectTransform::Of(self->Find("Apps"));
    if (header) batteryContainer = RectTransform::Of(header->transform()->Find("battery"));
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    if (!appsContainer) Log::Info("{}: no \"Apps\" child; apps cannot be shown", path);
    if (!batteryContainer) Log::Info("{}: no \"Header/battery\"; the gauge stays as it is", path);

    if (appsContainer) appsContainer->gameObject()->SetActive(false);
    if (homeScreen) {
        // The rest position and alpha are read before any slide has moved or faded the screen.
        // Every later slide ends at these values, so reading them mid-slide would make the screen
        // drift.
        homeRestY_ = homeScreen->anchoredPosition.y;
        if (auto* background = homeScreen->gameObject()->GetComponent<Image>())
            homeRestAlpha_ = background->color.a;
        homeScreen->gameObject()->SetActive(false);
        if (Text* version = homeScreen->GetComponentAt<Text>("version_text"))
            version->text = "KestrOS v" + Application::version();
    }
    for (const InstalledApp& entry : apps) {
        if (entry.app) entry.app->gameObject()->SetActive(false);
    }
    UpdateBattery(1.0f);
}

void PhoneOS::OnLevelStart() {
    // Below level 2 the battery keeps the charge it already has.
    if (!GameManager::instance || GameManager::instance->level < 2) return;
    // Taken before `battery` is overwritten, so the alert comes on the change to reserve and not
    // at each level after it.
    const bool wasOnReserve = OnEmergencyPower(battery);
    battery = LevelBattery(GameManager::instance->level);
    UpdateBattery(0.0f);
    // Told as the battery gives out, and again when a game goes on from a save on reserve.
    if (!wasOnReserve && OnEmergencyPower(battery) && UIManager::instance)
        UIManager::instance->ShowAlert(kEmergencyAlert);
}

// Each level costs four points: level 2 gives 0.74, level 10 gives 0.42 and level 20 gives 0.02.
// Level 21 would come to -0.02 and is held at 0.
float PhoneOS::LevelBattery(int level) {
    return std::max(0.0f, static_cast<float>(level) * -0.04f + 0.82f);
}

void PhoneOS::ShowHomeScreen() {
    if (PlayerMoving() || !homeScreen) return;
    if (homeScreen->gameObject()->activeSelf() && homeScreen->GetSiblingIndex() >= 1) return;
    SwitchWorldOff();
    if (Player::instance) Player::instance->canLook = false;
    LoadApps();
    homeScreen->gameObject()->SetActive(true);
    homeScreen->SetSiblingIndex(1);
    SlideInHomeScreen();
}

// The background fades in while the screen slides up; only the newest slide, with no app
// opened since it began, closes the apps under it. Both go to the rest taken at start-up, so a
// slide cut short by the next one never leaves the screen where it was.
void PhoneOS::SlideInHomeScreen() {
    Ref<RectTransform> screen = homeScreen;
    if (auto* background = screen->gameObject()->GetComponent<Image>()) {
        // An unfinished fade or slide must end before the next begins, or two tweens would pull at
        // the same value.
        TweenManager::Kill(background);
        UiTween::Fade(background, homeRestAlpha_, 0.5f).From(0.0f);
    }
    TweenManager::Kill(screen.get());
    const float restY = homeRestY_;
    // Starts one screen height below the rest: with a rest of 0 and a height of 800 it climbs from
    // -800 to 0.
    screen->SetAnchoredPosition({screen->anchoredPosition.x, restY - screen->rect().height});
    const int slide = ++slide_;
    // The phone may be destroyed during the slide, so the callback holds a Ref and tests it before
    // use.
    Ref<PhoneOS> self(this);
    UiTween::AnchorPosY(screen, restY, 0.3f).SetEase(Ease::OutSine).OnComplete([self, slide] {
        if (!self || self->slide_ != slide) return;
        self->CloseAllApps();
        onShowHomeScreen.Invoke();
    });
}

void PhoneOS::LoadApps() {
    for (const InstalledApp& entry : apps) {
        if (entry.app && entry.app->appIcon) entry.app->appIcon->SetActive(entry.installed);
    }
}

// Looks for `appName`, not the object's name, and stops at the first match. The icon is switched
// on here, so an open home screen shows it without another LoadApps.
void PhoneOS::InstallApp(const std::string& appName) {
    for (InstalledApp& entry : apps) {
        if (!entry.app || entry.app->appName != appName) continue;
        entry.installed = true;
        if (entry.app->appIcon) entry.app->appIcon->SetActive(true);
        entry.app->InstallApp();
        break;
    }
    if (!UIManager::instance) return;
    UIManager::instance->ShowAlert(
        LocalizationManager::Translate("/ui_install"),
        "<b>" + appName + "</b> " + LocalizationManager::Translate("/ui_available"));
}

void PhoneOS::RunApp(const std::string& appName) {
    if (PlayerMoving()) return;
    for (const InstalledApp& entry : apps) {
        if (!entry.app || entry.app->appName != appName) continue;
        // Start left the app objects inactive, so the object is woken before the app is told to
        // run.
        entry.app->gameObject()->SetActive(true);
        RunApp(entry.app.get());
        // Raised only when an app is started by name, after it has run; the overload taking a
        // pointer does not raise it.
        onRunApp.Invoke(appName);
        return;
    }
}

void PhoneOS::RunApp(App* targetApp) {
    if (!targetApp) return;
    // Makes a home slide still under way out of date. Otherwise its callback would close the app
    // opened here.
    ++slide_;
    if (GameManager::instance) GameManager::instance->ToggleInteractions(false);
    if (targetApp->gameObject()->name != "Camera") SwitchWorldOff();
    if (appsContainer) {
        appsContainer->SetSiblingIndex(1);
        appsContainer->gameObject()->SetActive(true);
    }
    // An app that is already running skips the closing and the fade and just gets RunApp again.
    if (!targetApp->isRunning) {
        // Has to come before the target's own RunApp: it quits each active app in the container,
        // and the target, already woken, is one of them if it sits there.
        CloseAllApps();
        if (auto* group = appsContainer ? appsContainer->gameObject()->GetComponent<CanvasGroup>()
                                        : nullptr) {
            TweenManager::Kill(group);
            group->alpha = 1.0f;
            UiTween::Fade(group, 1.0f, 0.3f).From(0.0f);
        }
    }
    targetApp->RunApp();
}

// Goes through the container's children instead of `apps`, so an active app missing from that list
// is closed as well.
void PhoneOS::CloseAllApps() {
    if (!appsContainer) return;
    for (App* app : appsContainer->gameObject()->GetComponentsInChildren<App>(true)) {
        if (app->gameObject()->activeSelf()) app->QuitApp();
    }
}

void PhoneOS::ToggleBackground(bool state) {
    if (homeScreen) homeScreen->gameObject()->SetActive(state);
    if (!appsContainer) return;
    // Only the image is switched, not the container, so the apps inside stay visible.
    if (auto* background = appsContainer->gameObject()->GetComponent<Image>())
        background->SetEnabled(state);
}

// Rounds instead of cutting off: a fill of 0.7399 is 73.99 and shows "74%", where a plain cast
// would give "73%".
std::string PhoneOS::BatteryText(float fillAmount) {
    return std::to_string(static_cast<int>(std::nearbyint(fillAmount * 100.0f))) + "%";
}

void PhoneOS::UpdateBattery(float duration) {
    if (!batteryContainer) return;
    // Held as Refs because the tween callbacks below run after this method has returned.
    Ref<Image> fill(batteryContainer->GetComponentAt<Image>("fill"));
    Ref<Text> text(batteryContainer->GetComponentAt<Text>("text"));
    if (!fill) return;
    // A new charge replaces the old animation and any blink, so they never run side by side.
    TweenManager::Kill(fill.get());
    // The pulse loops without end; the Kill above, on the next update, is what stops it.
    if (battery <= 0.1f) {
        fill->color = kAlertRed;
        // Reduced flashing: a slow, shallow pulse instead of the blink.
        const bool soft = Comfort::options().reducedFlashing;
        UiTween::Fade(fill, 1.0f, soft ? 1.2f : 0.3f)
            .From(1.0f - Comfort::Flashing(1.0f))
            .SetLoops(-1, LoopType::Yoyo);
    } else {
        // Also restores the alpha, which a stopped blink may have left part-way.
        fill->color = Color::white;
    }
    const bool reserve = OnEmergencyPower(battery);
    // On reserve the bar shows a fixed fill instead of the real charge. Otherwise the charge is
    // held to 0..1, the range of a fill.
    const float target = reserve ? kEmergencyFill : std::clamp(battery, 0.0f, 1.0f);
    // Reads the bar's current fill, not the target, so the number counts along with it: from 0.82
    // to 0.74 it passes 81%, 80% and so on. Running it on completion as well makes the last text
    // match the final fill.
    auto showPercent = [fill, text, reserve] {
        if (!fill || !text) return;
        text->text = reserve ? LocalizationManager::Translate(kEmergencyGauge)
                             : BatteryText(fill->fillAmount);
    };
    UiTween::FillAmount(fill, target, duration).OnUpdate(showPercent).OnComplete(showPercent);
}

// Takes seconds, wraps at a day and drops the odd seconds: 93784 is 26 hours, 3 minutes and 4
// seconds, shown as "02:03".
std::string PhoneOS::ClockText(int gameTime) {
    const int hours = gameTime / 3600 % 24;
    const int minutes = gameTime / 60 % 60;
    return fmt::format("{:02}:{:02}", hours, minutes);
}

// The argument is ignored; the time comes from the game manager.
void PhoneOS::UpdateTime(int) {
    if (!clock_text || !GameManager::instance) return;
    clock_text->text = ClockText(GameManager::instance->gameTime);
}

Transform* PhoneOS::HomeButton() const {
    return footer ? footer->transform()->Find("apps/apps_btn") : nullptr;
}

void PhoneOS::TintMessengerShortcut(bool red) {
    if (!footer) return;
    if (auto* shortcut = footer->transform()->GetComponentAt<Image>("apps/app-Messages"))
        shortcut->color = red ? kAlertRed : Color::white;
}

// `appNotifications` holds the object names of the apps already announced. Comparing it with each
// app's flag shows what is new and what has been cleared, so repeated calls are quiet while
// nothing changes.
void PhoneOS::UpdateNotifications() {
    bool gained = false;
    for (const InstalledApp& entry : apps) {
        App* app = entry.app.get();
        if (!app) continue;
        const std::string& name = app->gameObject()->name;
        // Good only until the list changes, so each pass makes at most one push or erase and does
        // not use the iterator afterwards.
        const auto listed = std::find(appNotifications.begin(), appNotifications.end(), name);
        Transform* icon = app->appIcon ? app->appIcon->transform() : nullptr;
        if (app->notification) {
            // Already announced: no second badge and no second sound.
            if (listed != appNotifications.end()) continue;
            appNotifications.push_back(name);
            if (icon) AddNotificationBadge(icon);
            if (name == "Messages") TintMessengerShortcut(true);
            gained = true;
            continue;
        }
        // Done even for an app that was not listed; it has no effect when there is no badge.
        if (icon) RemoveNotificationBadge(icon);
        if (listed != appNotifications.end()) appNotifications.erase(listed);
        if (name == "Messages") TintMessengerShortcut(false);
    }

    Transform* homeButton = HomeButton();
    if (appNotifications.empty()) {
        if (homeButton) RemoveNotificationBadge(homeButton);
        return;
    }
    if (homeButton) {
        // An existing badge is reused, so only its number changes. The number counts apps, not
        // messages: three new messages in one app show as 1.
        Transform* badge = homeButton->Find(kBadgeName);
        if (!badge) badge = AddNotificationBadge(homeButton);
        if (Text* count = FirstText(badge)) count->text = std::to_string(appNotifications.size());
    }
    // Several apps gaining a notification in one call make one sound and one vibration together.
    if (!gained) return;
    if (audioSource) audioSource->PlayOneShot(notificationSound);
    if (GameManager::instance) GameManager::instance->Vibration("Medium");
}

RectTransform* PhoneOS::AddNotificationBadge(Transform* container) {
    if (!notificationBadge || !container) return nullptr;
    GameObject* copy = Instantiate(notificationBadge->gameObject(), container);
    copy->name = kBadgeName;
    copy->SetActive(true);
    auto* badge = RectTransform::Of(copy->transform());
    if (!badge) return nullptr;
    badge->SetAnchoredPosition({-15.0f, -15.0f});
    // The template's own scale is the goal of the pop-in, so it must be read before the badge is
    // shrunk to zero.
    const Vector3 scale = badge->localScale();
    badge->SetLocalScale(Vector3::zero);
    TransformTween::Scale(badge, scale, 0.5f).SetEase(Ease::OutBack);
    return badge;
}

void PhoneOS::RemoveNotificationBadge(Transform* container) {
    if (!container) return;
    Transform* badge = container->Find(kBadgeName);
    // Only a badge directly under `container` is removed, not one that belongs to something
    // deeper.
    if (!badge || badge->parent() != container) return;
    Destroy(badge->gameObject());
}

void PhoneOS::Update() {
    FollowGamepad();
}

// While the pad types into a text field, its buttons are the keyboard's.
void PhoneOS::FollowGamepad() {
    if (!Gamepad::connected() || PadKeyboard::open() || PadKeyboard::typing()) return;
    // Not before the game has shown the phone (the start screen has its own button).
    if (!RunningApp() && !(homeScreen && homeScreen->gameObject()->activeInHierarchy())) return;
    using Button = Gamepad::Button;
    if (Gamepad::GetButtonDown(Button::start)) ShowHomeScreen();
    if (Gamepad::GetButtonDown(Button::b)) GoBack();
    // Right counts +1 and left -1, so pressing both in the same frame cancels out.
    const int step = (Gamepad::GetButtonDown(Button::rightShoulder) ? 1 : 0) -
                     (Gamepad::GetButtonDown(Button::leftShoulder) ? 1 : 0);
    if (step == 0) return;
    if (const std::string next = NeighbourApp(step); !next.empty()) RunApp(next);
}

// What the screen's own controls do: the camera's exit button ends an interaction, the home
// button closes an app, and the camera's icon leaves the home screen.
void PhoneOS::GoBack() {
    // An interaction takes the button even when there is no camera app to end it, so the press
    // never closes an app by mistake.
    if (EventManager::inInteraction) {
        if (AppCamera::instance) AppCamera::instance->ExitInteraction();
        return;
    }
    App* running = RunningApp();
    // The camera is where going back ends: with it on top the button does nothing, and from the
    // home screen the button leads to it.
    if (running && running->gameObject()->name != "Camera") {
        ShowHomeScreen();
        return;
    }
    if (!running && homeScreen && homeScreen->gameObject()->activeInHierarchy()) RunApp("Camera");
}

// The app on top: the phone shows one at a time. The home screen and the apps each go to the
// same place in the phone's children when shown, so the one shown last has the lower index.
App* PhoneOS::RunningApp() const {
    // Tests the whole hierarchy, so a hidden phone has no app on top even if one is still marked
    // as running.
    if (!appsContainer || !appsContainer->gameObject()->activeInHierarchy()) return nullptr;
    if (homeScreen && homeScreen->gameObject()->activeSelf() &&
        homeScreen->GetSiblingIndex() < appsContainer->GetSiblingIndex())
        return nullptr;
    for (const InstalledApp& entry : apps) {
        if (entry.app && entry.app->isRunning && entry.app->gameObject()->activeInHierarchy())
            return entry.app.get();
    }
    return nullptr;
}

// Steps through the installed apps in list order and wraps at both ends. The result is an
// `appName`, the name RunApp looks for; it is empty when nothing is installed.
std::string PhoneOS::NeighbourApp(int step) const {
    std::vector<App*> installed;
    for (const InstalledApp& entry : apps) {
        if (entry.installed && entry.app) installed.push_back(entry.app.get());
    }
    if (installed.empty() || step == 0) return {};
    const int count = static_cast<int>(installed.size());
    const auto at = std::find(installed.begin(), installed.end(), RunningApp());
    // The start when no installed app is on top: a step of 1 gives index 0, the first app, and -1
    // gives count - 1, the last.
    int index = step > 0 ? step - 1 : count + step;
    if (at != installed.end()) index = static_cast<int>(at - installed.begin()) + step;
    // In C++ the remainder of a negative number is negative, hence the added count. With four
    // apps, stepping back from index 0 gives (-1 % 4 + 4) % 4 = 3.
    index = (index % count + count) % count;
    return installed[index]->appName;
}

// Compares the game object's name, while RunApp and InstallApp compare `appName`; the two need not
// be the same.
App* PhoneOS::GetApp(const std::string& appName) const {
    for (const InstalledApp& entry : apps) {
        if (entry.app && entry.app->gameObject()->name == appName) return entry.app.get();
    }
    return nullptr;
}

}  // namespace quill
