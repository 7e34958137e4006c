/*
 * Holds the scalar helpers too long to sit inline: rounding, stepping an angle, and a damped
 * spring whose velocity the caller keeps between calls.
 */
#include "platform/math/Mathf.h"

namespace quill::platform {

float Mathf::Round(float f) {
    float floor = std::floor(f);
    // Exact for every float: f and its floor share an exponent range.
    float fraction = f - floor;
    if (fraction < 0.5f) return floor;
    if (fraction > 0.5f) return floor + 1.0f;
    // An exact half: 2.5 has floor 2 and stays 2, 3.5 goes to 4, and -2.5 has floor -3 and goes to
    // -2.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, to cross the wrap the short way: 350 towards 10 by 5
    // gives 355. The result is not wrapped back into [0, 360).
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Padé approximation of exp(-x), good enough for any frame length.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // Limits the gap the spring sees, and so its speed: from 0 to 10 with maxChange 2, change is
    // -2 and reachable is 2.
    float change = Clamp(current - target, -maxChange, maxChange);
    float reachable = current - change;
    // Must use the old velocity, so it comes before the update below.
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;
    bool overshot = target - current > 0.0f ? output > target : output <= target;
    if (overshot) {
        velocity = 0.0f;
        return target;
    }
    return output;
}

}  // namespace quill::platform
