// Plays a scenario file against the real scene without a window: input steps, calls,
// app restarts and expectations. Exit code 0 when every expectation held, 1 when one
// failed, 2 when the scenario or its scene is unusable.
#pragma once

#include <string>

#include "platform/backend/headless/HeadlessOptions.h"

namespace quill::platform {

class ScenarioRunner {
public:
    static int Run(const std::string& scenarioFile, const HeadlessOptions& options);
    // Without a scenario: load the scene and run `options.frames` frames.
    static int RunFrames(const HeadlessOptions& options);
};

}  // namespace quill::platform
