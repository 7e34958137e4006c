#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace quill::platform {

namespace {

struct Registry {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    bool updating = false;
    // Loops over `tweens` in progress; entries may only be removed when there are none.
    int iterating = 0;
};

Registry& State() {
    static Registry registry;
    return registry;
}

bool Controllable(const TweenCore& tween) {
    return tween.IsActive() && !tween.IsNested();
}

// Entries are only ever appended while tweens run, so indices stay valid through callbacks;
// the loop stops at the size it started with, leaving tweens created meanwhile for later.
template <class Action>
int ForEachControllable(Action action) {
    auto& state = State();
    ++state.iterating;
    int count = 0;
    const size_t size = state.tweens.size();
    for (size_t i = 0; i < size; ++i) {
        const auto tween = state.tweens[i];
        if (!Controllable(*tween)) continue;
        if (action(*tween)) ++count;
    }
    --state.iterating;
    return count;
}

// Finished tweens leave between frames, when no callback can still be running on them.
void Compact() {
    auto& tweens = State().tweens;
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& tween) {
        if (tween->IsActive()) return tween->IsNested();
        if (!tween->IsNested()) tween->Release();
        return true;
    });
}

}  // namespace

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    State().tweens.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    auto& state = State();
    if (state.updating) return;
    state.updating = true;
    scaledDelta = std::max(scaledDelta, 0.0f);
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    // The vector may grow during the loop, but never shrinks, so a raw pointer read afresh
    // from each slot stays valid until Compact.
    ++state.iterating;
    const size_t size = state.tweens.size();
    for (size_t i = 0; i < size; ++i) {
        TweenCore* tween = state.tweens[i].get();
        tween->Advance(tween->unscaledTime ? unscaledDelta : scaledDelta);
    }
    --state.iterating;
    if (state.iterating == 0) Compact();
    state.updating = false;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachControllable([&](TweenCore& tween) {
        if (!tween.HasTarget(target)) return false;
        complete ? tween.Complete() : tween.Kill();
        return true;
    });
}

int TweenManager::Complete(const Object* target) {
    return Kill(target, true);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return ForEachControllable([&](TweenCore& tween) {
        if (tween.id != id) return false;
        complete ? tween.Complete() : tween.Kill();
        return true;
    });
}

int TweenManager::KillAll(bool complete) {
    return ForEachControllable([&](TweenCore& tween) {
        complete ? tween.Complete() : tween.Kill();
        return true;
    });
}

bool TweenManager::IsTweening(const Object* target) {
    if (!target) return false;
    return std::ranges::any_of(State().tweens, [&](const std::shared_ptr<TweenCore>& tween) {
        return Controllable(*tween) && tween->HasTarget(target);
    });
}

int TweenManager::ActiveCount() {
    return static_cast<int>(std::ranges::count_if(
        State().tweens,
        [](const std::shared_ptr<TweenCore>& tween) { return Controllable(*tween); }));
}

}  // namespace quill::platform
