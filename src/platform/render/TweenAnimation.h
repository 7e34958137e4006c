// A tween authored in scene data: which property of its object to animate, to what, how and
// how often. Restart plays it again from the values the object had when it was first made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldCodec.h"
#include "platform/math/Vector4.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"

namespace quill::platform {

// localRotation runs through Euler angles as given (360 is a full turn). color and alpha act on
// a SpriteRenderer's, TextMesh's or LineRenderer's own colour, else on the material of the
// object's renderer.
enum class AnimatedProperty { localPosition, localRotation, localScale, position, color, alpha };

class TweenAnimation : public Behaviour {
public:
    AnimatedProperty property = AnimatedProperty::localPosition;
    // Three numbers for vectors and angles, four for a colour, one for alpha; missing ones are
    // 0, except a colour's alpha, which is 1.
    std::vector<float> to;
    float duration = 1.0f;
    std::string ease;  // an Ease member name; empty for the tween default
    int loops = 1;     // -1 loops forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    bool relative = false;    // `to` is added to the start value
    std::vector<float> from;  // the start value, shown at once; empty: the value the object has
    bool autoPlay = true;     // play at the object's first frame

    // Makes and plays the tween the first time; resumes it after Stop; plays it again from the
    // start settings once it has finished; nothing while it plays.
    void Play();
    // From the start settings again, delay included.
    void Restart();
    // Holds the value where it is; Play resumes.
    void Stop();
    bool IsPlaying() const { return tween_.IsPlaying(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Access {
        std::function<Vector4()> get;
        std::function<void(const Vector4&)> set;
    };
    // Finds what `property` animates; false (logged) when the object has nothing to animate.
    bool Bind();
    void Launch();
    Vector4 Values(const std::vector<float>& numbers) const;

    Tween tween_;
    Access access_;
    Vector4 startValue_;
    bool made_ = false;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::AnimatedProperty, localPosition, localRotation, localScale, position,
           color, alpha);
