// Plays a video clip for its scene-given `length` in game time and signals each time playback
// reaches the end. No decoder ships: the picture is the frame number the desktop draws.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Signal.h"

namespace quill::platform {

class VideoPlayer : public Behaviour {
public:
    static constexpr double frameRate = 30.0;

    std::string clip;  // asset path
    float length = 0.0f;
    bool playOnAwake = false;
    bool isLooping = false;
    // Raised at the end of the clip; a looping player raises it at every wrap.
    Signal<VideoPlayer*> loopPointReached;

    // Resumes after a Pause; a stopped player starts from the position set (or the start, once
    // it has reached the end). A playing one plays on.
    void Play();
    void Pause();
    // Rewinds to the start.
    void Stop();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    double time() const { return position_; }
    void SetTime(double seconds);
    // The picture now shown, counted from the clip's start.
    long frame() const;
    // Names this player's picture for the desktop backend's texture table.
    int textureId() const { return GetInstanceID(); }

    static std::vector<VideoPlayer*> All();
    // Frame loop: every enabled player moves on by `deltaTime` game seconds.
    static void AdvanceAll(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Advance(double deltaTime);
    void ReachEnd(int wraps);

    double position_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace quill::platform
