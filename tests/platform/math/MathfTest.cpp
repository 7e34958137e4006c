/*
 * Fixes the edge behaviour of the scalar math helpers: rounding, wrapping, clamping, interpolation
 * and smoothing. Most tests compare single calls with values worked out by hand. The smoothing
 * tests instead feed each result and velocity into the next call, as a frame loop would, and check
 * bounds on the path.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/math/Mathf.h"

using namespace quill::platform;

TEST(Mathf, RoundsHalvesToEven) {
    // The last two rows catch rounding done as floor(x + 0.5). In float, 0.49999997 + 0.5 becomes
    // 1, and 8388609 + 0.5 becomes 8388610.
    const std::pair<float, int> cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2},   {-0.5f, 0}, {-1.5f, -2},      {-2.5f, -2},
        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {7.0f, 7},  {0.49999997f, 0}, {8388609.0f, 8388609}};
    for (auto [value, expected] : cases) EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
}

TEST(Mathf, IntegerConversionsRoundTheirWayAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // Converting an out-of-range float or a NaN to int is undefined in C++, so the helpers have to
    // deal with these before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero equals zero and so counts as positive; a test of the sign bit would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, WrapsAndTurnsAngles) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180 inclusive: a half turn stays 180, while 181 becomes
    // -179.
    const Case cases[] = {{0, 350, -10},  {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                          {0, 181, -179}, {720, 10, 10}, {-90, 90, 180}, {45, 45, 0}};
    for (auto [current, target, delta] : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(current, target), delta) << current << " -> " << target;
    }
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // The length itself is outside the range and wraps to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(360.0f, 360.0f), 0.0f);
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step of 30 exceeds the 20 degrees left, so the target comes back as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, PointerAngleGrowsCounterClockwise) {
    // Screen y grows upwards: a pointer straight above the centre is a quarter turn on.
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, 0.0f) * Mathf::Rad2Deg, 90.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(0.0f, -1.0f) * Mathf::Rad2Deg, 180.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(-1.0f, 0.0f) * Mathf::Rad2Deg, -90.0f);
    // The counter follows 360 minus the pointer angle by the shorter way round.
    float leverRotation = 10.0f;
    // The pointer is at 330, so the lever's target is 30; from 10 that is a turn of 20, ending at
    // 30.
    float pointer = Mathf::Repeat(-30.0f + 360.0f, 360.0f);
    EXPECT_FLOAT_EQ(leverRotation + Mathf::DeltaAngle(leverRotation, 360.0f - pointer), 30.0f);
}

TEST(Mathf, InterpolatesWithinAndBeyondTheRange) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // With t = 0.25, t * t * (3 - 2t) = 0.0625 * 2.5 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 1.0f), 0.5f);
    // The period is twice the length: 5 is 1 past a full period of 4.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(400.0f, -60.0f, 60.0f), 60.0f);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 5), 0);
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float current = 0.0f, velocity = 0.0f, previous = 0.0f;
    // 300 frames of 1/60 s make 5 s, many times the smoothing time of 0.3 s. The velocity is
    // carried from call to call by reference.
    for (int frame = 0; frame < 300; ++frame) {
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(current, previous) << "frame " << frame;
        ASSERT_LE(current, 10.0f) << "frame " << frame;
        previous = current;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeedAndAStoppedClock) {
    float current = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    }
    // One second at a top speed of 2 cannot pass 2; the lower bound leaves room for speeding up
    // from rest.
    EXPECT_GT(current, 1.5f);
    EXPECT_LE(current, 2.0f);

    velocity = 4.0f;
    // With no time passed both position and velocity must stay as they are; a velocity worked out
    // by dividing by the step would be lost.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 4.0f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance is relative: 0.5 in a million passes, while 0.00001 in 1 does not. Around zero
    // it shrinks so far that even 1e-30 counts as different.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}
