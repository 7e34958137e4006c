// Plays the engine's sound sources on the computer's audio device, through a mixer of our own
// on SDL's audio thread. Without a device the game runs on in silence.
#pragma once

#include <vector>

#include "platform/backend/desktop/audio/VoiceMixer.h"

namespace quill::platform {

class DesktopAudio {
public:
    // Opens the default output device and starts mixing; true when already running. False,
    // logged in one line, when there is no device: the game then plays silently.
    static bool Start();
    static void Stop();
    // Main thread, after each engine frame: hands the mixer what every source sounds like now.
    static void Update();

    static bool isRunning();
    // Output samples per second and channel; 0 while stopped.
    static int frequency();

    // What every playing source and one-shot sounds like now; what Update hands the mixer.
    static std::vector<VoiceMixer::Voice> Snapshot();
};

}  // namespace quill::platform
