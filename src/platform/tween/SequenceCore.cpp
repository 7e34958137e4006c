/*
 * Keeps tweens and callbacks as entries sorted by start time and moves them together as the
 * sequence's own time changes. Building calls check that the sequence may still change, then place
 * an entry and stretch the duration. In play, Apply turns loop time into a timeline point and
 * either plays forward to it, firing callbacks, or scrubs to it silently. User callbacks can kill
 * or restart the sequence in mid-pass, so each pass compares the epoch it began with and stops
 * early, leaving the stored position alone.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace quill::platform {

// The duration starts at zero and grows as entries are placed. Linear lets Apply use loop time
// directly as timeline time.
SequenceCore::SequenceCore() : TweenCore(0.0f) {
    ease = Ease::Linear;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Insert(duration, tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    // After appending a 2 s tween and then a 1 s one, lastStart_ is 2, so a joined tween starts at
    // 2, beside the second.
    return Insert(lastStart_, tween);
}

bool SequenceCore::Insert(float time, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange() || !CanAdd(tween)) return false;
    time = std::max(time, 0.0f);
    // Adopt changes the tween, so it comes after both checks: a refused tween is left as it was.
    const float span = Adopt(tween);
    Place(Entry{time, span, time + span, tween, nullptr}, false);
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange() || !CanAdd(tween)) return false;
    const float span = Adopt(tween);
    // Everything already placed moves first, which leaves 0..span free for the new entry.
    Shift(span);
    Place(Entry{0.0f, span, span, tween, nullptr}, true);
    return true;
}

void SequenceCore::AppendInterval(float seconds) {
    if (!CanChange()) return;
    // The interval adds no entry, only length, but its start is remembered so that Join can place
    // a tween alongside it.
    lastStart_ = duration;
    duration += std::max(seconds, 0.0f);
}

void SequenceCore::PrependInterval(float seconds) {
    if (!CanChange()) return;
    Shift(std::max(seconds, 0.0f));
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    InsertCallback(duration, std::move(callback));
}

void SequenceCore::InsertCallback(float time, std::function<void()> callback) {
    if (!CanChange()) return;
    time = std::max(time, 0.0f);
    Place(Entry{time, 0.0f, time, nullptr, std::move(callback)}, false);
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (auto& entry : entries_) {
        if (entry.tween) entry.tween->Release();
    }
    // Dropping the entries also frees the callbacks and whatever they captured.
    entries_.clear();
}

bool SequenceCore::CanChange() const {
    if (!IsActive()) return false;
    if (!HasAdvanced() && !IsNested()) return true;
    Log::Info("{}: cannot change a sequence that has started playing or is nested", Name());
    return false;
}

bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween || !tween->IsActive()) return false;
    // The test against this keeps a sequence from holding itself, which would be an ownership
    // cycle and endless recursion when driven.
    if (tween.get() != this && !tween->IsNested() && !tween->HasAdvanced()) return true;
    Log::Info("{}: cannot add a tween that already plays or belongs to a sequence", Name());
    return false;
}

std::string SequenceCore::Name() const {
    return id.empty() ? "Sequence" : "Sequence '" + id + "'";
}

float SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
    if (tween->loops < 0) {
        Log::Info("{}: an endless tween plays once inside a sequence", Name());
        // Set before Span is read below, so the span covers a single loop and the timeline keeps a
        // finite length.
        tween->loops = 1;
    }
    tween->MarkNested();
    return tween->Span();
}

void SequenceCore::Place(Entry entry, bool first) {
    lastStart_ = entry.start;
    duration = std::max(duration, entry.end);
    // upper_bound lands after entries with an equal start, which keeps the order they were added
    // in. A prepended entry goes to the very front instead, ahead of others at 0, which matters
    // when its span is zero.
    const auto at =
        first
            ? entries_.begin()
            : std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                               [](float start, const Entry& other) { return start < other.start; });
    entries_.insert(at, std::move(entry));
}

void SequenceCore::Shift(float seconds) {
    duration += seconds;
    for (auto& entry : entries_) {
        entry.start += seconds;
        // The end is rebuilt from start and span, as Insert computes it, instead of being shifted.
        // Rounding could carry it just past the shifted duration, so the duration is raised to
        // cover it.
        entry.end = entry.start + entry.span;
        duration = std::max(duration, entry.end);
    }
}

void SequenceCore::Apply(int loop, float loopTime, float progress) {
    if (loop != currentLoop_) BeginLoop(loop);
    // With a duration of 3, loop 1 of a yoyo at loopTime 1 stands at 2 on the timeline.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // A linear timeline uses the time itself, so callbacks fire on the frame that reaches them.
    float to = ease != Ease::Linear ? duration * EasedFraction(loop, progress)
               : backwards          ? duration - loopTime
                                    : loopTime;
    // An overshooting ease can ask for a point outside the timeline; it is held at the nearer end.
    to = std::clamp(to, 0.0f, duration);
    // An ease can also step back within a forward loop. Going back is a scrub, so no callbacks
    // fire on the way.
    if (backwards || IsScrubbing() || to < local_) return ScrubTimeline(to);
    PlayTimelineForward(to);
}

void SequenceCore::BeginLoop(int loop) {
    // Yoyo loops turn around where the last one stopped; the others replay from the start.
    const bool replay = currentLoop_ >= 0 && loopType != LoopType::Yoyo;
    currentLoop_ = loop;
    reached_ = -1.0f;
    if (!replay) return;
    RewindChildren();
    local_ = 0.0f;
}

// Walks the callbacks between the last point reached and the new one. With a tween over 0..2 and a
// callback at 1, a step from 0.9 to 1.1 moves the tween to 1, fires the callback, then moves the
// tween on to 1.1.
void SequenceCore::PlayTimelineForward(float to) {
    const int epoch = Epoch();
    // Children catch up to each callback's time first, so a callback sees the timeline there.
    for (const auto& entry : entries_) {
        if (entry.start > to) break;
        if (!entry.callback || entry.start <= reached_) continue;
        if (!MoveChildrenForward(entry.start, epoch)) return;
        // Stored before the callback runs, so code in it that looks at or moves the sequence finds
        // the timeline at this point.
        local_ = entry.start;
        reached_ = entry.start;
        if (!Fire(entry.callback, epoch)) return;
    }
    if (!MoveChildrenForward(to, epoch)) return;
    local_ = to;
    reached_ = std::max(reached_, to);
}

bool SequenceCore::MoveChildrenForward(float to, int epoch) {
    // At the end of the timeline each active child goes to its full span, so rounding in to -
    // start cannot leave one just short of completing.
    const bool timelineEnd = to >= duration;
    for (const auto& entry : entries_) {
        if (entry.start > to) break;
        if (!entry.tween || !entry.tween->IsActive() || entry.tween->IsComplete()) continue;
        const bool childEnd = timelineEnd || to >= entry.end;
        entry.tween->Goto(childEnd ? entry.span : std::min(to - entry.start, entry.span), true);
        // Goto may have run a callback of the child that killed or restarted this sequence; false
        // tells the caller to write no more state.
        if (!IsActive() || epoch != Epoch()) return false;
    }
    return true;
}

void SequenceCore::ScrubTimeline(float to) {
    const int epoch = Epoch();
    const auto scrub = [&](const Entry& entry) {
        const auto& tween = entry.tween;
        if (!tween || !tween->IsActive()) return true;
        // For an entry over 1..3, a point of 0.5 gives 0, 2 gives 1, and 3 or later gives the full
        // span of 2.
        const bool beforeStart = to < entry.start;
        const bool atEnd = !beforeStart && (to >= duration || to >= entry.end);
        const float target = beforeStart ? 0.0f : atEnd ? entry.span : to - entry.start;
        // Position alone is not enough: a tween of zero length stands at 0 both before and after
        // it has played, and only IsComplete tells these apart.
        if (tween->Position() == target && tween->IsComplete() == atEnd) return true;
        tween->Goto(target, false);
        return IsActive() && epoch == Epoch();
    };
    // Tweens of one property must leave it as the latest one reached in the direction of travel.
    if (to >= local_) {
        for (const auto& entry : entries_) {
            if (!scrub(entry)) return;
        }
    } else {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!scrub(*it)) return;
        }
    }
    local_ = to;
}

void SequenceCore::RewindChildren() {
    // Latest first, so that tweens of one property leave it at the earliest start value.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const auto& tween = it->tween;
        if (!tween || !tween->IsActive()) continue;
        // A child still at 0 and not complete has nothing to undo, so it is left untouched.
        if (tween->Position() > 0.0f || tween->IsComplete()) tween->Goto(0.0f, false);
    }
}

void SequenceCore::Rewind() {
    RewindChildren();
    // With -1 the next Apply counts as a first loop, and BeginLoop does not rewind the children a
    // second time.
    currentLoop_ = -1;
    local_ = 0.0f;
    reached_ = -1.0f;
}

void SequenceCore::KillChildren(bool silent) {
    // The entries stay in the list after the kill; Release is what clears them.
    for (const auto& entry : entries_) {
        if (!entry.tween) continue;
        if (silent) {
            entry.tween->KillSilently();
        } else {
            entry.tween->Kill();
        }
    }
}

}  // namespace quill::platform
