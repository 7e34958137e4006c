// A tween made of tweens and callbacks placed on one timeline; it loops and has callbacks like
// any tween.
#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace quill::platform {

class SequenceCore;

// Build a sequence before it first plays: once playing, or once nested, it cannot change.
// Tweens added to it are driven by it, not by the manager, and keep their own delay, loops and
// ease within the time they occupy; an endless tween plays once inside a sequence.
// Sequence loops restart or yoyo (Incremental replays like Restart). On a yoyo loop's way back
// the children play backwards but callbacks stay silent: a callback, the sequence's own or a
// child's, fires when time passes it going forward, once per forward loop.
class Sequence : public Tween {
public:
    // An empty handle; Create makes a sequence.
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    // At the start of the tween, interval or callback added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    // At the start, pushing everything else later by the tween's length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    SequenceCore* Core() const;
};

}  // namespace quill::platform
