// Evaluates the easing curves, and reads their names from scene data.
#pragma once

#include <string_view>

#include "platform/tween/Ease.h"

namespace quill::platform {

class EaseFunction {
public:
    // Eased progress for t in 0..1; exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween
    // lands on its end value. Back and Elastic curves leave 0..1 in between.
    static float Evaluate(Ease ease, float t);

    // Accepts the member names ("OutBack", "inoutquart"), ignoring case; false otherwise.
    static bool TryParse(std::string_view name, Ease& ease);
    static std::string_view Name(Ease ease);
};

}  // namespace quill::platform
