// A tween of one value of type T through a getter and a setter: reads its start when it
// starts, and writes the eased value on every step.
#pragma once

#include <functional>
#include <utility>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValueTraits.h"

namespace quill::platform {

template <class T>
class TweenValueCore final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;

    TweenValueCore(std::function<T()> getter, std::function<void(const T&)> setter, T endValue,
                   float duration)
        : TweenCore(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endValue_(endValue),
          start_(endValue),
          end_(endValue),
          change_(endValue) {}

    // Plays from the end value to the current one; the start is shown at once.
    void From() override {
        if (!CanSetStart()) return;
        const T current = Read();
        start_ = relative ? Traits::Add(current, endValue_) : endValue_;
        end_ = current;
        startFixed_ = true;
        endFixed_ = true;
        Write(start_);
    }

    // Plays from `value` to the end value; the start is shown at once.
    void From(const T& value) {
        if (!CanSetStart()) return;
        start_ = value;
        startFixed_ = true;
        Write(start_);
    }

    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

protected:
    void Begin() override {
        if (!startFixed_) start_ = Read();
        if (!endFixed_) end_ = relative ? Traits::Add(start_, endValue_) : endValue_;
        change_ = Traits::Sub(end_, start_);
    }

    void Apply(int loop, float /*loopTime*/, float progress) override {
        const float eased = EasedFraction(loop, progress);
        if (loopType != LoopType::Incremental || loop == 0)
            return Write(Between(start_, end_, eased));
        const T offset = Traits::Scale(change_, static_cast<float>(loop));
        Write(Between(Traits::Add(start_, offset), Traits::Add(end_, offset), eased));
    }

private:
    // The ends are returned as they are, so a finished tween lands exactly on its value.
    static T Between(const T& from, const T& to, float eased) {
        if (eased == 0.0f) return from;
        if (eased == 1.0f) return to;
        return Traits::Lerp(from, to, eased);
    }

    bool CanSetStart() {
        if (HasAdvanced() || !IsActive()) return false;
        if (target.Alive()) return true;
        KillSilently();
        return false;
    }

    T Read() const { return getter_ ? getter_() : end_; }
    void Write(const T& value) {
        if (setter_) setter_(value);
    }

    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T endValue_;
    T start_;
    T end_;
    T change_;
    bool startFixed_ = false;
    bool endFixed_ = false;
};

}  // namespace quill::platform
