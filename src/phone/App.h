// A phone app: its name, home-screen icon, notification flag and running state, and the
// operations through which the phone shell installs, runs and quits it.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace quill {

class App : public platform::Behaviour {
public:
    std::string appName = "App";
    platform::Ref<platform::GameObject> appIcon;
    bool notification = false;
    bool isRunning = false;
    platform::Signal<> onAppRan;
    platform::Signal<> onAppQuit;

    virtual void InstallApp();
    virtual void RunApp();
    virtual void QuitApp();
    void BringToFront();
};

}  // namespace quill
