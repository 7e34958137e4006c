/*
 * Asks the registered locators, in the order they were added, where an object can be pressed; the
 * first one with an answer decides.
 */
#include "platform/input/PointerTargets.h"

#include <vector>

namespace quill::platform {

namespace {
std::vector<PointerTargets::Locator>& locators() {
    static std::vector<PointerTargets::Locator> list;
    return list;
}
}  // namespace

void PointerTargets::AddLocator(Locator locator) {
    locators().push_back(std::move(locator));
}

std::optional<Vector2> PointerTargets::Locate(GameObject* object) {
    for (auto& locator : locators()) {
        if (auto at = locator(object)) return at;
    }
    return std::nullopt;
}

}  // namespace quill::platform
