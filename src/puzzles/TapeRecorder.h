// The radio room's tape player: play, reverse play and stop keys under "Turntable/buttons".
// Play runs the recording with its subtitles from where it last stopped, reverse runs it
// backwards from a fixed point with a second set; the reels turn while it runs. It judges
// nothing: what the tape says is the clue.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace quill {

class TapeRecorder : public platform::Behaviour {
public:
    // Where reverse play starts, on a recording at least this long.
    static constexpr float kReverseStart = 10.9f;
    static constexpr float kReelDegreesPerSecond = 45.0f;
    static inline const platform::Vector3 kKeyUp{-90.0f, 0.0f, 0.0f};
    static inline const platform::Vector3 kKeyDown{-85.0f, 0.0f, 0.0f};
    static inline const std::string kForwardSubtitles = "tr01";
    static inline const std::string kReverseSubtitles = "tr01-r";

    std::vector<platform::Ref<platform::Transform>> buttons;
    int interactLayers = platform::Physics::DefaultRaycastLayers;
    platform::Ref<platform::AudioSource> buttonAudio;
    platform::Ref<platform::AudioSource> tapeAudio;
    platform::AudioClip buttonDown;
    platform::AudioClip buttonUp;
    std::vector<platform::Ref<platform::Transform>> motors;
    platform::Ref<platform::GameObject> led;
    bool isOn = false;
    bool isPlaying = false;
    int playDir = 1;
    float tapeTime = 0.0f;
    platform::Ref<platform::Transform> lastButtonPressed;

    void TurnOn();
    // The keys pop up when the recording stops by itself.
    void EndPlayback();
    // The position reverse play starts from on the loaded recording.
    float ReverseStart() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Press(platform::Transform* key);
    void Play(bool reverse);
    void Stop();
    void RunTape();
    void Click(const platform::AudioClip& clip);

    platform::Ref<platform::Transform> keys;
};

}  // namespace quill
