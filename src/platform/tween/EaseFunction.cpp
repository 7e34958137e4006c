/*
 * Maps a tween's progress from 0 to 1 onto an eased value, and converts eases to and from their
 * names. Evaluate settles both ends itself and passes only what lies between to Curve, which picks
 * the formula. The polynomial and bounce eases share small helpers, with the in-out forms built
 * from two half-length pieces that meet at 0.5. TryParse and Name search the same table, so a new
 * ease needs a row there as well as a case in Curve.
 */
#include "platform/tween/EaseFunction.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace quill::platform {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158f;
// The in-out back curve overshoots as far as the one-sided curves do, hence the larger constant.
constexpr float backInOutOvershoot = backOvershoot * 1.525f;

// The size must match the number of rows: a spare slot would hold an empty name paired with
// Linear, which TryParse would accept for an empty string.
constexpr std::array<std::pair<std::string_view, Ease>, 31> names{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

float Power(float t, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i) result *= t;
    return result;
}

// The polynomial families differ only by their power.
float In(float t, int n) {
    return Power(t, n);
}
float Out(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// The first half is scaled by 2^(n-1) so that both halves give 0.5 at the middle. For n = 2, t =
// 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float t, int n) {
    if (t < 0.5f) return Power(2.0f, n - 1) * Power(t, n);
    return 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of the same steepness, each reaching 1 where the next begins. This works because
// n is d squared: the first arc ends at t = 1/d with n / (d * d) = 1. Changing one constant alone
// would open gaps between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Moves t to the middle of this arc, its lowest point. For t = 0.5 the offset is about
        // -0.045, which gives 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1, as Evaluate passes it; outside that range the circular
// curves could take the root of a negative number.
float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return In(t, 2);
        case Ease::OutQuad:
            return Out(t, 2);
        case Ease::InOutQuad:
            return InOut(t, 2);
        case Ease::InCubic:
            return In(t, 3);
        case Ease::OutCubic:
            return Out(t, 3);
        case Ease::InOutCubic:
            return InOut(t, 3);
        case Ease::InQuart:
            return In(t, 4);
        case Ease::OutQuart:
            return Out(t, 4);
        case Ease::InOutQuart:
            return InOut(t, 4);
        case Ease::InQuint:
            return In(t, 5);
        case Ease::OutQuint:
            return Out(t, 5);
        case Ease::InOutQuint:
            return InOut(t, 5);
        case Ease::InExpo:
            // Starts near 2^-10, about 0.001, not at 0, so there is a tiny step from the 0 that
            // Evaluate returns at the start.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) / 2.0f;
            return (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
            return (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088. OutBack
            // mirrors this and reaches about 1.088 at the same point.
            return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (backOvershoot + 1.0f) * u * u * u + backOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float s = backInOutOvershoot;
            // At t = 0.25 this gives about -0.1, so the in-out form also leaves the range from 0
            // to 1.
            if (t < 0.5f) return (4.0f * t * t * ((s + 1.0f) * 2.0f * t - s)) / 2.0f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            // The sine repeats each time 10t grows by 3, which is every 0.3 of the tween, while
            // the power of two makes the swings grow towards the end.
            constexpr float period = 2.0f * pi / 3.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * period);
        }
        case Ease::OutElastic: {
            constexpr float period = 2.0f * pi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * period) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float period = 2.0f * pi / 4.5f;
            // Shared by both halves. At t = 0.5 the wave is -1 and the power is 1, so either
            // formula gives 0.5 and the curve has no jump.
            const float wave = std::sin((20.0f * t - 11.125f) * period);
            if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f;
            return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            // OutBounce turned round in both time and value: t = 0.5 gives 1 - 0.765625 =
            // 0.234375.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f;
            return (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is none of the enumerators, such as one cast from a number; it
    // plays linearly.
    return t;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// The result may lie outside 0 to 1 for the back and elastic eases, so callers must not rely on
// that range. The negated test also catches NaN, which gives 0.
float EaseFunction::Evaluate(Ease ease, float t) {
    // Several curves only approach their endpoints; the clamp makes both exact.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

// Ignores the case of ASCII letters, so outback finds OutBack. On false, ease keeps the value the
// caller gave it.
bool EaseFunction::TryParse(std::string_view name, Ease& ease) {
    for (const auto& [candidate, value] : names) {
        if (!SameIgnoringCase(candidate, name)) continue;
        ease = value;
        return true;
    }
    return false;
}

// The view points at a string literal and stays valid for the whole run. A value with no row gives
// an empty view.
std::string_view EaseFunction::Name(Ease ease) {
    for (const auto& [name, value] : names) {
        if (value == ease) return name;
    }
    return {};
}

}  // namespace quill::platform
