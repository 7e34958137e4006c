/*
 * Passes each timeline-building call on a Sequence handle to the SequenceCore it shares with the
 * manager, and returns the same handle so calls can be chained. Create must come first: on an
 * empty handle the calls do nothing. A call the core refuses looks the same to the caller, since
 * its bool result is dropped here.
 */
#include "platform/tween/Sequence.h"

#include <memory>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace quill::platform {

Sequence Sequence::Create() {
    Sequence sequence;
    sequence.core_ = std::make_shared<SequenceCore>();
    TweenManager::Add(sequence.core_);
    return sequence;
}

SequenceCore* Sequence::Core() const {
    // The cast is unchecked, so core_ must be empty or hold a SequenceCore, as Create sees to.
    return static_cast<SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (core_) Core()->Append(tween.core_);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) Core()->Join(tween.core_);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (core_) Core()->Insert(atTime, tween.core_);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (core_) Core()->Prepend(tween.core_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) Core()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core_) Core()->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) Core()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (core_) Core()->InsertCallback(atTime, std::move(callback));
    return *this;
}

}  // namespace quill::platform
