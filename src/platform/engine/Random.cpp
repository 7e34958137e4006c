#include "platform/engine/Random.h"

#include <algorithm>
#include <array>

namespace quill::platform {

namespace {

// xoshiro128**: small, fast and fully specified, unlike the std:: distributions whose output
// differs between standard libraries.
struct Xoshiro128 {
    std::array<std::uint32_t, 4> s;
};

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// SplitMix64 spreads even a tiny seed over the whole state and never yields an all-zero one.
constexpr Xoshiro128 Seeded(std::uint32_t seed) {
    std::uint64_t z = seed;
    auto next = [&z] {
        std::uint64_t x = (z += 0x9E3779B97F4A7C15ull);
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    };
    std::uint64_t a = next();
    std::uint64_t b = next();
    return {{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
             static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}};
}

Xoshiro128 generator = Seeded(1);

}  // namespace

void Random::InitState(std::uint32_t seed) {
    generator = Seeded(seed);
}

std::uint32_t Random::Next() {
    auto& s = generator.s;
    const std::uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by the largest draw makes 1 reachable.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = value();
    // This form cannot overflow for bounds of opposite sign; the clamp absorbs rounding.
    const float result = (1.0f - t) * min + t * max;
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Lemire's multiply-and-reject: unbiased for every span, usually a single draw.
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(product >> 32));
}

}  // namespace quill::platform
