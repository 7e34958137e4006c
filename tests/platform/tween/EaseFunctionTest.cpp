/*
 * Checks the easing curves by sampling EaseFunction::Evaluate at known points, at both ends and
 * outside the 0..1 range, and checks that names convert to eases and back. Tables hold the single
 * cases, while the tests over the whole enum count from 0 up to lastEase, which relies on the enum
 * values being contiguous.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/tween/EaseFunction.h"

using namespace quill::platform;

namespace {

// Upper bound of the loops over the enum; an ease placed after this one is not visited until the
// constant moves along.
constexpr Ease lastEase = Ease::InOutBounce;

// Takes the highest of 1001 evenly spaced samples, so it can fall slightly short of the true peak;
// callers compare with a tolerance.
float Peak(Ease ease) {
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, EaseFunction::Evaluate(ease, i / 1000.0f));
    return peak;
}

}  // namespace

TEST(EaseFunction, MatchesKnownPointsOfEveryFamily) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In-out rows run the in curve at double speed and half height: InOutQuad at 0.25 is 0.5 *
    // 0.5^2 = 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875. InBounce at 0.5 is 1 - 0.765625
    // = 0.234375, and InOutBounce at 0.25 is half of that.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        // The first bounce lands on 1 and rises again to 0.75 before the next.
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& [ease, t, expected] : cases) {
        EXPECT_NEAR(EaseFunction::Evaluate(ease, t), expected, 1e-5f)
            << EaseFunction::Name(ease) << " at " << t;
    }
}

// The comparison is exact because a finished tween has to land on its end value; times of -0.5 and
// 1.5 are held to the ends.
TEST(EaseFunction, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i <= static_cast<int>(lastEase); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFunction::Evaluate(ease, 0.0f), 0.0f) << EaseFunction::Name(ease);
        EXPECT_EQ(EaseFunction::Evaluate(ease, 1.0f), 1.0f) << EaseFunction::Name(ease);
        EXPECT_EQ(EaseFunction::Evaluate(ease, -0.5f), 0.0f) << EaseFunction::Name(ease);
        EXPECT_EQ(EaseFunction::Evaluate(ease, 1.5f), 1.0f) << EaseFunction::Name(ease);
    }
}

TEST(EaseFunction, BackCurvesOvershootByTenPercent) {
    EXPECT_NEAR(Peak(Ease::OutBack), 1.1f, 1e-3f);
    EXPECT_NEAR(Peak(Ease::InOutBack), 1.1f, 1e-3f);
    // Despite the overshoot near the end, the curve still crosses the middle at half time.
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::InOutBack, 0.5f), 0.5f, 1e-6f);
}

TEST(EaseFunction, ParsesMemberNamesIgnoringCase) {
    struct Case {
        const char* name;
        bool parses;
        Ease ease;
    };
    const Case cases[] = {
        {"OutBack", true, Ease::OutBack},
        {"InOutQuart", true, Ease::InOutQuart},
        {"Linear", true, Ease::Linear},
        {"outbounce", true, Ease::OutBounce},
        {"INOUTELASTIC", true, Ease::InOutElastic},
        {"Out Back", false, Ease::Linear},
        {"OutBackk", false, Ease::Linear},
        {"Out", false, Ease::Linear},
        {"", false, Ease::Linear},
    };
    for (const auto& [name, parses, expected] : cases) {
        // Rows that must not parse expect Linear, so a failed parse has to leave this initial
        // value alone.
        Ease ease = Ease::Linear;
        EXPECT_EQ(EaseFunction::TryParse(name, ease), parses) << name;
        EXPECT_EQ(ease, expected) << name;
    }
}

// Catches a name that is missing, misspelled or attached to the wrong ease, since the round trip
// must return the same value.
TEST(EaseFunction, EveryEaseParsesFromItsOwnName) {
    for (int i = 0; i <= static_cast<int>(lastEase); ++i) {
        const auto ease = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(EaseFunction::TryParse(EaseFunction::Name(ease), parsed)) << i;
        EXPECT_EQ(parsed, ease);
    }
}
