// The render quality level chosen by the game; the desktop backend sets its render cost
// (shadows, reflections, effects) from it.
#pragma once

#include <string>
#include <vector>

namespace quill::platform {

class QualitySettings {
public:
    // Level 0 "Low", level 1 "Default" (the level at start).
    static const std::vector<std::string>& names();
    static int GetQualityLevel() { return level_; }
    // Clamped to the levels there are; the backend applies it from the next frame it draws.
    static void SetQualityLevel(int level);
    static void Reset();

private:
    static constexpr int kDefaultLevel = 1;
    static inline int level_ = kDefaultLevel;
};

}  // namespace quill::platform
