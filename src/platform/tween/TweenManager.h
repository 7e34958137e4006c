// The one process-wide set of running tweens, stepped once a frame by the frame loop after the
// timers. Tweens may be created, killed or completed from any callback while it steps them.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Object.h"

namespace quill::platform {

class TweenCore;

class TweenManager {
public:
    // Steps every tween that existed before this call; ones created meanwhile start next frame.
    static void Update(float scaledDelta, float unscaledDelta);

    // These reach top-level tweens and sequences, not the tweens nested inside a sequence.
    // They return how many tweens they affected.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();

private:
    friend class Tween;
    friend class Sequence;
    static void Add(std::shared_ptr<TweenCore> tween);
};

}  // namespace quill::platform
