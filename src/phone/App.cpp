/*
 * Switches an app's object on and off, signals each change, and raises the notification flag on
 * install so that the phone can refresh its display. The base versions here are what overriding
 * apps call for the shared part.
 */
#include "phone/App.h"

#include "phone/PhoneOS.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(App, Behaviour) {
    type.Field("appName", &App::appName)
        .Field("appIcon", &App::appIcon)
        .Field("notification", &App::notification)
        .Field("isRunning", &App::isRunning)
        .Method("InstallApp", &App::InstallApp)
        .Method("RunApp", &App::RunApp)
        .Method("QuitApp", &App::QuitApp)
        .Method("BringToFront", &App::BringToFront);
}

void App::InstallApp() {
    notification = true;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
}

void App::RunApp() {
    Log::Info("Running: {}", appName);
    gameObject()->SetActive(true);
    // Listeners run with the object already active but before this call sets isRunning.
    onAppRan.Invoke();
    isRunning = true;
}

void App::QuitApp() {
    gameObject()->SetActive(false);
    onAppQuit.Invoke();
    isRunning = false;
}

void App::BringToFront() {
    transform()->SetAsLastSibling();
}

}  // namespace quill
