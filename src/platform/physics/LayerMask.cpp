/*
 * Looks layers up in a small fixed table, by name or by number, and folds several names into one
 * bit mask through that same lookup.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <utility>

namespace quill::platform {

namespace {
constexpr std::array<std::pair<int, std::string_view>, 6> kNames{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {LayerMask::kPlayerLayer, "Player"},
}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (auto& [layer, layerName] : kNames) {
        if (layerName == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (auto& [index, name] : kNames) {
        if (index == layer) return std::string(name);
    }
    return {};
}

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // An unmatched name arrives as -1 and must be skipped, as a shift by a negative count is
        // undefined. "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace quill::platform
