// The player's comfort settings, kept apart from the phone's own options: the phone's text
// size, subtitles whatever the subtitles switch says, softened flashing (the battery's blink,
// the camera's glitches, flickering lights) and a master volume. Kept in the preferences and
// applied as soon as they change.
#pragma once

namespace quill {

struct ComfortOptions {
    int textSize = 0;  // 0 normal, 1 large, 2 larger
    bool subtitlesAlways = false;
    bool reducedFlashing = false;
    int masterVolume = 100;  // percent
};

class Comfort {
public:
    static constexpr int kTextSizes = 3;
    // How much of a flicker, blink or glitch is left with reduced flashing.
    static constexpr float kSoftened = 0.25f;

    static ComfortOptions& options();
    // Reads the preferences (bad values fall back to the defaults) and applies them.
    static void Load();
    // Stores the options and applies them at once.
    static void Save();
    static void Apply();

    // The phone's text scale for a text size step; steps out of range read as normal.
    static float TextScale(int textSize);
    // The master volume step after `percent`: 100, 75, 50, 25, 0, then 100 again.
    static int NextVolume(int percent);
    // A flicker's or blink's depth as the player wants it: softened with reduced flashing.
    static float Flashing(float depth);
};

}  // namespace quill
