/*
 * Shows or hides one subtree, `contents`, as apps change: a run of this app switches it on and
 * clears the badge, and the phone's two static signals switch it off. Both handlers stay
 * subscribed from the first run until the object is destroyed, so they also fire while the app is
 * closed, when hiding again changes nothing.
 */
#include "phone/apps/AppBlocks.h"

#include "phone/PhoneOS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AppBlocks, App) {
    type.Field("contents", &AppBlocks::contents)
        .Method("OnShowHomeScreen", &AppBlocks::OnShowHomeScreen)
        .Method("OnRunApp", &AppBlocks::OnRunApp);
}

void AppBlocks::Awake() {
    instance = this;
    if (!contents)
        Log::Info("{}: no contents; there is no block world to show", Scene::PathOf(gameObject()));
}

void AppBlocks::OnDestroy() {
    if (instance == this) instance = nullptr;
    PhoneOS::onShowHomeScreen.Unsubscribe(this);
    PhoneOS::onRunApp.Unsubscribe(this);
}

// Subscribed once: the handlers would otherwise pile up, one more at every run.
void AppBlocks::RunApp() {
    App::RunApp();
    if (contents) contents->gameObject()->SetActive(true);
    if (!listening_) {
        PhoneOS::onShowHomeScreen.Subscribe(this, &AppBlocks::OnShowHomeScreen);
        PhoneOS::onRunApp.Subscribe(this, &AppBlocks::OnRunApp);
        listening_ = true;
    }
    notification = false;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
}

void AppBlocks::Hide() {
    if (contents) contents->gameObject()->SetActive(false);
}

void AppBlocks::OnShowHomeScreen() {
    Hide();
}

// The comparison is exact: a launch under any name but this one hides the world.
void AppBlocks::OnRunApp(const std::string& appName) {
    if (appName != "Game?") Hide();
}

}  // namespace quill
