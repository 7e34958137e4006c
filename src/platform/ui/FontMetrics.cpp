/*
 * Holds the one process-wide font model, which starts as the headless one at first use.
 */
#include "platform/ui/FontMetrics.h"

#include "platform/ui/HeadlessFontMetrics.h"

namespace quill::platform {

namespace {
std::shared_ptr<const FontMetrics>& current() {
    static std::shared_ptr<const FontMetrics> metrics = std::make_shared<HeadlessFontMetrics>();
    return metrics;
}
}  // namespace

const FontMetrics& FontMetrics::Current() {
    return *current();
}

void FontMetrics::SetCurrent(std::shared_ptr<const FontMetrics> metrics) {
    // Current() dereferences the pointer unchecked, so null must never be stored.
    current() = metrics ? std::move(metrics) : std::make_shared<HeadlessFontMetrics>();
}

}  // namespace quill::platform
