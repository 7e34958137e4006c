// The game's one random stream: seeded, and the same sequence on every run and machine, so
// that scenarios and replays with a given seed play out identically.
#pragma once

#include <cstdint>

namespace quill::platform {

class Random {
public:
    // Until the first call the stream runs as if seeded with 1.
    static void InitState(std::uint32_t seed);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform between min and max, both ends included; the order of the bounds does not matter.
    static float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);

private:
    static std::uint32_t Next();
};

}  // namespace quill::platform
