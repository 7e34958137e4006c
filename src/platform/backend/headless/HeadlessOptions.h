// Command-line settings of a headless run; unset values come from the scenario or defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quill::platform {

struct HeadlessOptions {
    std::optional<std::string> content;
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<float> dt;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> lang;
    std::optional<int> frames;
};

}  // namespace quill::platform
