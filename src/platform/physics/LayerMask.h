// Scene layers by name: the engine's built-in ones and the game's own (8 is "Player"). Masks
// are ints with bit N set for layer N.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quill::platform {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    // The game's own layer for the player's body ("Player"): trigger volumes and water react
    // to bodies on it.
    static constexpr int kPlayerLayer = 8;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string LayerToName(int layer);
    // Names no layer has add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return MaskOf({std::string_view(names)...});
    }
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(mask) >> layer & 1u);
    }

private:
    static int MaskOf(std::initializer_list<std::string_view> names);
};

}  // namespace quill::platform
