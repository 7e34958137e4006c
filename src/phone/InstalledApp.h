// One app the phone knows, and whether its icon is on the home screen.
#pragma once

#include "platform/engine/Ref.h"

namespace quill {

class App;

struct InstalledApp {
    platform::Ref<App> app;
    bool installed = false;
};

}  // namespace quill
