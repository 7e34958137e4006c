// A cheap, copyable handle to a running tween: made by To or Delay, shaped in one fluent line,
// controlled later. A handle to a tween that has ended, or an empty one, does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValueCore.h"

namespace quill::platform {

class Tween {
public:
    Tween() = default;

    // Tweens what `getter` reads to `endValue` through `setter`. The start value is read when
    // the tween starts, after its delay; it plays from the next TweenManager::Update.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, T endValue,
                    float duration) {
        return Launch(std::make_shared<TweenValueCore<T>>(std::move(getter), std::move(setter),
                                                          std::move(endValue), duration));
    }
    // Waits, for callbacks or as a gap: OnComplete fires after `seconds`.
    static Tween Delay(float seconds);
    static Tween DelayedCall(float seconds, std::function<void()> callback);

    // The engine default is OutQuad (see defaultEase).
    Tween& SetEase(Ease ease);
    // `count` 1 plays once, -1 loops forever.
    Tween& SetLoops(int count, LoopType loopType = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // The end value becomes start + end value; set it before From.
    Tween& SetRelative(bool relative = true);
    // Plays from the end value to the current value, which it shows at once.
    Tween& From();
    // Plays from `value` to the end value, showing `value` at once. `value` must be of the
    // tween's own value type (any number converts for a float tween).
    template <class T>
    Tween& From(const T& value);
    // Unscaled tweens follow real time and keep moving while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // For control by target; once the target is dead the tween ends without calling anything.
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // The end of every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // Whenever the tween goes away, completed or killed (not for a dead target).
    Tween& OnKill(std::function<void()> callback);

    // Tweens inside a sequence are driven by it: of these controls only Kill reaches them.
    void Kill(bool complete = false);
    // Jumps to the end value (the end of the current loop when endless) and fires
    // OnStepComplete and OnComplete once.
    void Complete();
    void Pause();
    void Play();
    // Back to the start value and through the delay again.
    void Restart();

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played after the delay; of the current loop only, or of all loops so far.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinite when endless).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    const std::string& Id() const;

    bool operator==(const Tween& other) const { return core_ == other.core_; }

protected:
    static Tween Launch(std::shared_ptr<TweenCore> core);
    std::shared_ptr<TweenCore> core_;

private:
    friend class Sequence;
    void ReportFromMismatch() const;
};

template <class T>
Tween& Tween::From(const T& value) {
    if (!core_) return *this;
    if (auto* typed = dynamic_cast<TweenValueCore<T>*>(core_.get())) {
        typed->From(value);
        return *this;
    }
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, float>) {
        if (auto* typed = dynamic_cast<TweenValueCore<float>*>(core_.get())) {
            typed->From(static_cast<float>(value));
            return *this;
        }
    }
    ReportFromMismatch();
    return *this;
}

}  // namespace quill::platform
