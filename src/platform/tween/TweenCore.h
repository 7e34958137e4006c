// The clock behind every tween and sequence: delay, loops, ease and callbacks, played forward
// by the manager or moved to any point of its timeline by the sequence that owns it.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace quill::platform {

class TweenCore {
public:
    explicit TweenCore(float duration = 0.0f);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings, written through the Tween handle before or while it plays.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = defaultEase;
    bool unscaledTime = false;
    // The end value is added to the start value read when the tween starts.
    bool relative = false;
    LifeToken target;
    std::string id;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // The manager's step for a top-level tween.
    void Advance(float deltaTime);
    // A sequence moving its child to `position` (delay included); callbacks fire only forward.
    void Goto(float position, bool forward);
    void Complete();
    void Kill();
    // A dead target: the tween goes away without calling anything that might touch it.
    void KillSilently();
    void Restart();
    void Pause();
    void Play() { paused_ = false; }
    virtual void From() {}
    // Once the manager has dropped it: nothing may run any more, so captured state can go.
    virtual void Release();

    bool IsActive() const { return !killed_; }
    bool IsPaused() const { return paused_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return nested_; }
    bool HasAdvanced() const { return advanced_; }
    void MarkNested() { nested_ = true; }
    bool HasTarget(const Object* object) const {
        return object && target.HasOwner() && target.Owner() == object;
    }

    // Delay plus every loop; infinite when it loops forever.
    float Span() const;
    float Position() const;
    float Elapsed(bool includeLoops) const;
    int CompletedLoops() const { return loop_; }

protected:
    // The start and end values are settled here, when the tween first starts after its delay.
    virtual void Begin() {}
    // Shows the state at `loopTime` into `loop`; `progress` is the same point as 0..1 of the loop,
    // which also tells a zero-length loop's start (0) from its end (1).
    virtual void Apply(int /*loop*/, float /*loopTime*/, float /*progress*/) {}
    // Back to the start of the timeline, for Restart.
    virtual void Rewind();
    virtual void KillChildren(bool /*silent*/) {}

    // Eased progress through `loop`, yoyo loops running backwards.
    float EasedFraction(int loop, float progress) const;
    bool HasBegun() const { return begun_; }
    bool Alive() const { return !killed_ && target.Alive(); }
    // Runs a callback; false when it killed, restarted, completed or paused this tween.
    bool Fire(const std::function<void()>& callback, int epoch);
    int Epoch() const { return epoch_; }
    // True while a backward or silent move shows a point of the timeline: no callbacks then.
    bool IsScrubbing() const { return scrubbing_; }

private:
    void PlayForward(float deltaTime, bool toEnd);
    void PassOverLoops();
    bool FinishLoop(int epoch);
    void Snap(float position);
    float Progress(float loopTime) const;

    int epoch_ = 0;
    int loop_ = 0;
    float loopTime_ = 0.0f;
    float delayElapsed_ = 0.0f;
    bool advanced_ = false;
    bool begun_ = false;
    bool startFired_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool nested_ = false;
    bool scrubbing_ = false;
};

}  // namespace quill::platform
