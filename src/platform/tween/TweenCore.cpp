#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/EaseFunction.h"

namespace quill::platform {

TweenCore::TweenCore(float duration) : duration(std::max(duration, 0.0f)) {}

void TweenCore::Advance(float deltaTime) {
    if (killed_ || paused_ || nested_) return;
    PlayForward(deltaTime, false);
}

void TweenCore::PlayForward(float deltaTime, bool toEnd) {
    advanced_ = true;
    if (killed_ || complete_) return;
    if (!target.Alive()) return KillSilently();
    const int epoch = epoch_;
    if (delayElapsed_ < delay) {
        if (!toEnd) {
            delayElapsed_ += deltaTime;
            if (delayElapsed_ < delay) return;
            deltaTime = delayElapsed_ - delay;
        }
        delayElapsed_ = delay;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    if (!startFired_) {
        startFired_ = true;
        if (!Fire(onStart, epoch)) return;
    }
    // Only a sequence asks for the end, and it never holds an endless child.
    if (toEnd && loops < 0) loops = loop_ + 1;
    loopTime_ += deltaTime;
    if (!toEnd) PassOverLoops();
    // A large step may cross several loops; each one ends on its exact end value in turn.
    while (toEnd || loopTime_ >= duration) {
        if (!FinishLoop(epoch)) return;
        if (toEnd) loopTime_ = 0.0f;
        // An endless loop of zero length would never let the frame end.
        if (duration <= 0.0f && loops < 0) break;
    }
    if (!target.Alive()) return KillSilently();
    Apply(loop_, loopTime_, Progress(loopTime_));
    if (killed_ || epoch != epoch_) return;
    Fire(onUpdate, epoch);
}

// Scene data can ask for loops far shorter than a frame, even too short for the loop clock to
// count in, or for millions of zero-length ones; ending each in turn would keep the frame from
// ending. Beyond the last kMaxLoopsPerStep of a step the loops pass silently, an even number of
// them so that a yoyo keeps its direction; a finite tween still counts them towards its end.
void TweenCore::PassOverLoops() {
    constexpr double kMaxLoopsPerStep = 1000.0;
    const double infinite = std::numeric_limits<double>::infinity();
    if (duration <= 0.0f && loops < 0) return;  // ends after one loop a step
    const double crossed =
        duration > 0.0f ? std::floor(static_cast<double>(loopTime_) / duration) : infinite;
    const double left = loops < 0 ? infinite : static_cast<double>(loops - loop_);
    const double ending = std::min(crossed, left);
    if (!(ending > kMaxLoopsPerStep)) return;
    const double passed = 2.0 * std::floor((ending - kMaxLoopsPerStep) / 2.0);
    if (loops >= 0) loop_ += static_cast<int>(passed);
    if (duration > 0.0f) {
        const double still = std::clamp(crossed - passed, 0.0, kMaxLoopsPerStep + 1.0);
        loopTime_ = std::fmod(loopTime_, duration) + static_cast<float>(still) * duration;
    }
}

bool TweenCore::FinishLoop(int epoch) {
    if (!target.Alive()) {
        KillSilently();
        return false;
    }
    Apply(loop_, duration, 1.0f);
    if (killed_ || epoch != epoch_) return false;
    const bool last = loops >= 0 && loop_ + 1 >= loops;
    ++loop_;
    if (!last) {
        loopTime_ -= duration;
        return Fire(onStepComplete, epoch);
    }
    loopTime_ = 0.0f;
    complete_ = true;
    if (!Fire(onUpdate, epoch) || !Fire(onStepComplete, epoch) || !Fire(onComplete, epoch)) {
        return false;
    }
    // Inside a sequence a finished child stays, so that the next loop can rewind it.
    if (!nested_) Kill();
    return false;
}

void TweenCore::Goto(float position, bool forward) {
    if (killed_) return;
    if (forward) {
        const bool toEnd = position >= Span();
        PlayForward(toEnd ? 0.0f : std::max(position - Position(), 0.0f), toEnd);
        return;
    }
    if (!target.Alive()) return KillSilently();
    Snap(position);
    if (!begun_) return;
    const bool pastStart = position > delay;
    scrubbing_ = true;
    Apply(loop_, loopTime_, duration > 0.0f ? Progress(loopTime_) : (pastStart ? 1.0f : 0.0f));
    scrubbing_ = false;
}

void TweenCore::Snap(float position) {
    complete_ = false;
    if (position <= delay) {
        delayElapsed_ = std::max(position, 0.0f);
        loop_ = 0;
        loopTime_ = 0.0f;
        return;
    }
    delayElapsed_ = delay;
    const float time = position - delay;
    const int lastLoop = std::max(loops, 1) - 1;
    const int loop =
        duration > 0.0f ? std::min(static_cast<int>(time / duration), lastLoop) : lastLoop;
    loop_ = loop;
    loopTime_ = std::min(time - static_cast<float>(loop) * duration, duration);
}

void TweenCore::Complete() {
    if (killed_ || complete_) return;
    if (!target.Alive()) return KillSilently();
    const int epoch = ++epoch_;
    advanced_ = true;
    delayElapsed_ = delay;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    if (!startFired_) {
        startFired_ = true;
        if (!Fire(onStart, epoch)) return;
    }
    // An endless tween completes the loop it is in.
    if (loops < 0) loops = loop_ + 1;
    loop_ = loops - 1;
    loopTime_ = duration;
    FinishLoop(epoch);
}

void TweenCore::Kill() {
    if (killed_) return;
    if (!target.Alive()) return KillSilently();
    killed_ = true;
    ++epoch_;
    KillChildren(false);
    if (!onKill) return;
    const auto callback = onKill;
    callback();
}

void TweenCore::KillSilently() {
    if (killed_) return;
    killed_ = true;
    ++epoch_;
    KillChildren(true);
}

void TweenCore::Restart() {
    if (killed_) return;
    if (!target.Alive()) return KillSilently();
    ++epoch_;
    paused_ = false;
    complete_ = false;
    delayElapsed_ = 0.0f;
    loop_ = 0;
    loopTime_ = 0.0f;
    Rewind();
}

void TweenCore::Rewind() {
    if (begun_) Apply(0, 0.0f, 0.0f);
}

void TweenCore::Pause() {
    if (paused_) return;
    paused_ = true;
    ++epoch_;
}

void TweenCore::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

float TweenCore::Span() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loops);
}

float TweenCore::Position() const {
    if (complete_) return Span();
    return delayElapsed_ + static_cast<float>(loop_) * duration + loopTime_;
}

float TweenCore::Elapsed(bool includeLoops) const {
    if (!includeLoops) return complete_ ? duration : loopTime_;
    return static_cast<float>(loop_) * duration + loopTime_;
}

float TweenCore::Progress(float loopTime) const {
    return duration > 0.0f ? std::min(loopTime / duration, 1.0f) : 1.0f;
}

float TweenCore::EasedFraction(int loop, float progress) const {
    if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
    return EaseFunction::Evaluate(ease, progress);
}

bool TweenCore::Fire(const std::function<void()>& callback, int epoch) {
    if (!target.Alive()) {
        KillSilently();
        return false;
    }
    if (callback) {
        // A copy, because the callback may replace itself through its handle.
        const auto call = callback;
        call();
    }
    return !killed_ && epoch == epoch_;
}

}  // namespace quill::platform
