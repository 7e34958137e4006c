/*
 * Checks a seeded random generator whose state is shared by the whole process: repeatability,
 * pinned numbers, bounds, spread and degenerate ranges. Tests seed it before drawing, because
 * otherwise the results would depend on which draws ran earlier. With fixed seeds even the
 * statistical checks give the same verdict on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <vector>

#include "platform/engine/Random.h"

using namespace quill::platform;

namespace {
// Mixes the three kinds of draw, so one comparison covers them all. Returns 3 * count floats; the
// integers 0..999 convert to float exactly.
std::vector<float> Draws(std::uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::value());
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-2.0f, 2.0f));
    }
    return draws;
}
}  // namespace

TEST(Random, SameSeedRepeatsTheSequence) {
    EXPECT_EQ(Draws(42, 200), Draws(42, 200));
    EXPECT_NE(Draws(42, 200), Draws(43, 200));
}

// Recorded scenarios depend on these exact numbers on every platform: a change of generator
// or mapping must be deliberate.
TEST(Random, SequenceIsPinned) {
    Random::InitState(1);
    std::array<int, 8> ints{};
    for (int& value : ints) value = Random::Range(0, 100);
    EXPECT_EQ(ints, (std::array<int, 8>{39, 33, 14, 24, 16, 97, 87, 63}));
    Random::InitState(1234);
    EXPECT_EQ(Random::value(), 0.639181316f);
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
    // Reversed bounds are legal: (10, -10) must yield values in -10..10. For -FLT_MAX..FLT_MAX the
    // difference max - min overflows a float, so a plain min + t * (max - min) would fail here.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {-3.5f, 2.25f},      {10.0f, -10.0f},
                                             {0.1f, 0.7f}, {-FLT_MAX, FLT_MAX}, {4.0f, 4.0f}};
    Random::InitState(7);
    for (auto [min, max] : cases) {
        const float low = std::min(min, max), high = std::max(min, max);
        for (int i = 0; i < 20000; ++i) {
            const float value = Random::Range(min, max);
            ASSERT_GE(value, low) << min << ".." << max;
            ASSERT_LE(value, high) << min << ".." << max;
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const float value = Random::value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Random, IntRangeExcludesMaxAndReachesEveryValue) {
    const std::pair<int, int> cases[] = {{0, 3}, {-5, 5}, {100, 107}, {-2, -1}};
    Random::InitState(11);
    for (auto [min, max] : cases) {
        // One counter per possible value, indexed by value - min: for (-5, 5) the draw -5 lands in
        // slot 0 and 4 in slot 9.
        std::vector<int> seen(static_cast<size_t>(max - min), 0);
        for (int i = 0; i < 5000; ++i) {
            const int value = Random::Range(min, max);
            ASSERT_GE(value, min);
            ASSERT_LT(value, max);
            ++seen[static_cast<size_t>(value - min)];
        }
        for (int count : seen) EXPECT_GT(count, 0) << min << ".." << max;
    }
}

TEST(Random, IntRangeIsEvenlySpread) {
    Random::InitState(3);
    std::array<int, 10> buckets{};
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) ++buckets[static_cast<size_t>(Random::Range(0, 10))];
    // Each bucket expects 20000 hits and may be off by 2000.
    for (int count : buckets) EXPECT_NEAR(count, draws / 10, draws / 100);
}

TEST(Random, DegenerateRanges) {
    Random::InitState(5);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::Range(0, 1), 0);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(7, 3), 7);
    EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
    for (int i = 0; i < 1000; ++i) {
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}
