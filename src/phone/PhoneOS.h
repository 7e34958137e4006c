// The phone's operating system: the home screen and its icons, the one app shown at a
// time, the header's battery gauge and clock, the footer's home button and messenger
// shortcut, and the notification badges that follow the apps' notification flags. A pad's
// Start opens the home screen, its shoulders switch between the installed apps and B goes
// back: out of an interaction, out of an app to the home screen, from there to the camera.
#pragma once

#include <string>
#include <vector>

#include "phone/InstalledApp.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quill {

class App;

class PhoneOS : public platform::Behaviour {
public:
    static inline platform::Ref<PhoneOS> instance;
    static inline platform::Signal<> onShowHomeScreen;
    static inline platform::Signal<const std::string&> onRunApp;

    platform::Ref<platform::RectTransform> homeScreen;
    platform::Ref<platform::RectTransform> notificationBadge;
    platform::Ref<platform::Text> clock_text;
    std::vector<InstalledApp> apps;
    platform::Ref<platform::AudioSource> audioSource;
    platform::AudioClip notificationSound;
    float battery = 0.25f;

    void ShowHomeScreen();
    void LoadApps();
    void InstallApp(const std::string& appName);
    void RunApp(const std::string& appName);
    void RunApp(App* targetApp);
    void CloseAllApps();
    void ToggleBackground(bool state);
    void UpdateBattery(float duration);
    void UpdateTime(int t);
    void UpdateNotifications();
    // The installed app `step` places after the one running (before it for a negative step),
    // wrapping round; the first (or last) from the home screen. Empty when none is installed.
    std::string NeighbourApp(int step) const;
    platform::RectTransform* AddNotificationBadge(platform::Transform* container);
    void RemoveNotificationBadge(platform::Transform* container);
    App* GetApp(const std::string& appName) const;
    void OnLevelStart();

    // "HH:MM" of play time, wrapping after a day.
    static std::string ClockText(int gameTime);
    // The gauge's text for a fill amount: whole percent, halves to even.
    static std::string BatteryText(float fillAmount);
    // The charge the gauge shows from `level` 2 on; below that the charge is left as it is.
    // Never below empty.
    static float LevelBattery(int level);
    // A spent battery: the phone goes on running on its reserve cell, and the gauge says so.
    static bool OnEmergencyPower(float charge) { return charge <= 0.0f; }
    static constexpr const char* kEmergencyAlert = "/ui_emergency_power";
    static constexpr const char* kEmergencyGauge = "/ui_emergency_gauge";
    // The sliver of the gauge the reserve cell shows.
    static constexpr float kEmergencyFill = 0.05f;

    const std::vector<std::string>& notifications() const { return appNotifications; }
    platform::RectTransform* appsContainerRect() const { return appsContainer; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SlideInHomeScreen();
    void TintMessengerShortcut(bool red);
    void FollowGamepad();
    void GoBack();
    App* RunningApp() const;
    platform::Transform* HomeButton() const;

    platform::Ref<platform::RectTransform> appsContainer;
    platform::Ref<platform::RectTransform> batteryContainer;
    platform::Ref<platform::GameObject> header;
    platform::Ref<platform::GameObject> footer;
    std::vector<std::string> appNotifications;
    int slide_ = 0;  // counts home-screen slides, so that only the newest one closes apps
    float homeRestY_ = 0.0f;
    float homeRestAlpha_ = 1.0f;
};

}  // namespace quill
