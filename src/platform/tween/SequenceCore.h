// The timeline behind a Sequence: tweens and callbacks placed at times and driven together as
// the sequence plays forward, loops, or plays back in a yoyo loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace quill::platform {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // False (with a diagnostic) when the tween cannot join: it already plays, belongs to a
    // sequence, or this sequence is itself playing or nested.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(float time, const std::shared_ptr<TweenCore>& tween);
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float time, std::function<void()> callback);

    void Release() override;

protected:
    void Apply(int loop, float loopTime, float progress) override;
    void Rewind() override;
    void KillChildren(bool silent) override;

private:
    struct Entry {
        float start = 0.0f;
        float span = 0.0f;
        float end = 0.0f;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    bool CanChange() const;
    bool CanAdd(const std::shared_ptr<TweenCore>& tween) const;
    std::string Name() const;
    // Takes the tween over from the manager; returns the time it occupies on the timeline.
    float Adopt(const std::shared_ptr<TweenCore>& tween);
    void Place(Entry entry, bool first);
    void Shift(float seconds);

    void BeginLoop(int loop);
    void PlayTimelineForward(float to);
    bool MoveChildrenForward(float to, int epoch);
    // Moves every child to its point at `to` without firing anything: yoyo returns and jumps.
    void ScrubTimeline(float to);
    void RewindChildren();

    // Sorted by start time; entries at the same time keep the order they were added in.
    std::vector<Entry> entries_;
    float lastStart_ = 0.0f;
    int currentLoop_ = -1;
    float local_ = 0.0f;
    // The furthest point this loop has reached: each callback fires once per forward loop, when
    // time first gets to it (callbacks at 0 included, hence below 0 at the start).
    float reached_ = -1.0f;
};

}  // namespace quill::platform
