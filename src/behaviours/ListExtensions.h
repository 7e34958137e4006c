// Shuffles any list in place (Fisher–Yates), from the game's random stream or from a source a
// caller hands in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/engine/Random.h"

namespace quill {

class ListExtensions {
public:
    // `randomIndex(low, high)` gives an index in [low, high); one out of range is clamped into
    // it, so the result is always a permutation of the list.
    template <class List, class RandomIndex>
    static void Shuffle(List& list, RandomIndex&& randomIndex) {
        const auto n = static_cast<int>(list.size());
        for (int i = 0; i + 1 < n; ++i) {
            const int j = std::clamp(static_cast<int>(randomIndex(i, n)), i, n - 1);
            if (j == i) continue;
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    template <class List>
    static void Shuffle(List& list) {
        Shuffle(list, [](int low, int high) { return platform::Random::Range(low, high); });
    }
};

}  // namespace quill
