// The blocks app: shows the block game's world while it is in front and hides it when the
// home screen or another app comes up.
#pragma once

#include <string>

#include "phone/App.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace quill {

class AppBlocks : public App {
public:
    static inline platform::Ref<AppBlocks> instance;

    platform::Ref<platform::Transform> contents;

    void RunApp() override;
    void OnShowHomeScreen();
    void OnRunApp(const std::string& appName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Hide();

    bool listening_ = false;
};

}  // namespace quill
