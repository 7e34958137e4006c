/*
 * Gives callers a light handle to a shared TweenCore: setters store options on the core, controls
 * drive it, and queries read it. Launch hands each new core to the manager as well, so a tween
 * does not depend on its handle being kept. On an empty handle setters and controls do nothing,
 * and queries answer false, zero or an empty string.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

namespace quill::platform {

Tween Tween::Launch(std::shared_ptr<TweenCore> core) {
    Tween tween;
    tween.core_ = std::move(core);
    TweenManager::Add(tween.core_);
    return tween;
}

Tween Tween::Delay(float seconds) {
    // A core with a duration and no value to change; it just lets time pass.
    return Launch(std::make_shared<TweenCore>(seconds));
}

Tween Tween::DelayedCall(float seconds, std::function<void()> callback) {
    // The callback takes the OnComplete slot, so calling OnComplete on the returned handle
    // replaces it.
    return Delay(seconds).OnComplete(std::move(callback));
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType loopType) {
    if (!core_) return *this;
    // Any negative count is stored as -1, meaning endless, and 0 becomes 1: -5 gives -1, 0 gives
    // 1, 3 gives 3.
    core_->loops = count < 0 ? -1 : std::max(count, 1);
    core_->loopType = loopType;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (core_) core_->From();
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (core_) core_->target = LifeToken(target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

// Each control keeps the core alive on its own: a callback may drop the handle it came from.
void Tween::Kill(bool complete) {
    if (!core_) return;
    const auto core = core_;
    // A nested tween is never completed from here, because its sequence decides its position; it
    // is killed where it stands.
    if (complete && !core->IsNested()) return core->Complete();
    core->Kill();
}

void Tween::Complete() {
    // The sequence drives a nested tween's time, so Complete, Pause, Play and Restart on it are
    // ignored.
    if (!core_ || core_->IsNested()) return;
    const auto core = core_;
    core->Complete();
}

void Tween::Pause() {
    if (core_ && !core_->IsNested()) core_->Pause();
}

void Tween::Play() {
    if (core_ && !core_->IsNested()) core_->Play();
}

void Tween::Restart() {
    if (!core_ || core_->IsNested()) return;
    const auto core = core_;
    core->Restart();
}

bool Tween::IsActive() const {
    return core_ && core_->IsActive();
}

bool Tween::IsPlaying() const {
    return IsActive() && !core_->IsPaused();
}

float Tween::Elapsed(bool includeLoops) const {
    return core_ ? core_->Elapsed(includeLoops) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    if (!includeLoops) return core_->duration;
    // Tested before the product, which would turn negative for -1 loops. Otherwise 2 s with 3
    // loops gives 6; the delay is not counted.
    if (core_->loops < 0) return std::numeric_limits<float>::infinity();
    return core_->duration * static_cast<float>(core_->loops);
}

int Tween::CompletedLoops() const {
    return core_ ? core_->CompletedLoops() : 0;
}

const std::string& Tween::Id() const {
    // Static, so the reference returned for an empty handle stays valid. Otherwise it refers into
    // the core and must not outlive it.
    static const std::string none;
    return core_ ? core_->id : none;
}

void Tween::ReportFromMismatch() const {
    // Reads core_ without a test, so the handle must not be empty here.
    const std::string& id = core_->id;
    Log::Info("Tween{}: From value is not of the tween's value type; ignored",
              id.empty() ? std::string() : " '" + id + "'");
}

}  // namespace quill::platform
