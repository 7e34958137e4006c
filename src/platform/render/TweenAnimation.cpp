/*
 * Plays one tween described by scene data on a transform, a renderer's colour or its alpha. Play
 * binds a getter and setter for the chosen property, records the starting value and launches the
 * tween; Restart puts that value back and launches again through the same binding. Values of all
 * kinds travel as Vector4, so a single tween type serves them all. Changing the property after the
 * first successful Play does not rebind it.
 */
#include "platform/render/TweenAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/EaseFunction.h"

namespace quill::platform {

QUILL_TYPE(TweenAnimation, Behaviour) {
    type.Field("property", &TweenAnimation::property)
        .Field("to", &TweenAnimation::to)
        .Field("duration", &TweenAnimation::duration)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("delay", &TweenAnimation::delay)
        .Field("relative", &TweenAnimation::relative)
        .Field("from", &TweenAnimation::from)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Method("Play", &TweenAnimation::Play)
        .Method("Restart", &TweenAnimation::Restart)
        .Method("Stop", &TweenAnimation::Stop);
}

namespace {

// A getter and setter pair that hides whether the colour lives on the renderer or on its material.
struct ColorAccess {
    std::function<Color()> get;
    std::function<void(const Color&)> set;
};

// Renderers that carry a colour of their own rather than tinting through the material.
template <class R>
bool OwnColor(GameObject* object, ColorAccess& access) {
    R* renderer = object->GetComponent<R>();
    if (!renderer) return false;
    const Ref<R> ref(renderer);
    access.get = [ref] { return ref ? ref->color : Color::clear; };
    access.set = [ref](const Color& color) {
        if (ref) ref->color = color;
    };
    return true;
}

bool FindColor(GameObject* object, ColorAccess& access) {
    // The order matters: SpriteRenderer and TextMesh are Renderers too, so the general lookup
    // comes last, or their tint could go to the material instead.
    if (OwnColor<SpriteRenderer>(object, access) || OwnColor<TextMesh>(object, access) ||
        OwnColor<LineRenderer>(object, access)) {
        return true;
    }
    Renderer* renderer = object->GetComponent<Renderer>();
    if (!renderer) return false;
    const Ref<Renderer> ref(renderer);
    // material() gives the renderer its own copy, so the animation does not recolour others that
    // share the material.
    access.get = [ref] { return ref ? ref->material()->color : Color::clear; };
    access.set = [ref](const Color& color) {
        if (ref) ref->material()->color = color;
    };
    return true;
}

using VectorGetter = Vector3 (Transform::*)() const;
using VectorSetter = void (Transform::*)(const Vector3&);

}  // namespace

bool TweenAnimation::Bind() {
    Access& access = access_;
    const Ref<Transform> ref(transform());
    // The helper captures locals by reference but runs only inside Bind. The callbacks it stores
    // copy the Ref and the member pointer, so they can outlive this call.
    auto vector = [&](VectorGetter get, VectorSetter set) {
        access.get = [ref, get] { return ref ? Vector4((ref.get()->*get)()) : Vector4::zero; };
        access.set = [ref, set](const Vector4& value) {
            if (ref) (ref.get()->*set)(static_cast<Vector3>(value));
        };
        return true;
    };
    switch (property) {
        case AnimatedProperty::localPosition:
            return vector(&Transform::localPosition, &Transform::SetLocalPosition);
        case AnimatedProperty::localRotation:
            return vector(&Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
        case AnimatedProperty::localScale:
            return vector(&Transform::localScale, &Transform::SetLocalScale);
        case AnimatedProperty::position:
            return vector(&Transform::position, &Transform::SetPosition);
        case AnimatedProperty::color:
        case AnimatedProperty::alpha:
            break;
    }
    ColorAccess color;
    if (!FindColor(gameObject(), color)) {
        Log::Info("TweenAnimation on {}: no renderer to colour", Scene::PathOf(gameObject()));
        return false;
    }
    if (property == AnimatedProperty::color) {
        access.get = [color] { return static_cast<Vector4>(color.get()); };
        access.set = [color](const Vector4& value) { color.set(Color(value)); };
        return true;
    }
    // Alpha travels in x, so a target of [0.25] fades to 0.25. The setter reads the colour afresh
    // each time, which keeps changes made elsewhere to red, green and blue.
    access.get = [color] { return Vector4(color.get().a, 0.0f, 0.0f, 0.0f); };
    access.set = [color](const Vector4& value) {
        Color faded = color.get();
        faded.a = value.x;
        color.set(faded);
    };
    return true;
}

Vector4 TweenAnimation::Values(const std::vector<float>& numbers) const {
    Vector4 values;
    // Numbers beyond the fourth are ignored.
    for (std::size_t i = 0; i < std::min<std::size_t>(numbers.size(), 4); ++i)
        values[static_cast<int>(i)] = numbers[i];
    // A colour given as three numbers is opaque: [1, 0, 0] becomes (1, 0, 0, 1).
    if (property == AnimatedProperty::color && numbers.size() < 4) values.w = 1.0f;
    return values;
}

void TweenAnimation::Launch() {
    Ease curve = defaultEase;
    if (!ease.empty() && !EaseFunction::TryParse(ease, curve)) {
        Log::Info("TweenAnimation on {}: unknown ease \"{}\"", Scene::PathOf(gameObject()), ease);
        // Set again in case the failed parse wrote to curve.
        curve = defaultEase;
    }
    tween_ = Tween::To<Vector4>(access_.get, access_.set, Values(to), duration)
                 .SetTarget(this)
                 .SetEase(curve)
                 .SetLoops(loops, loopType)
                 .SetDelay(delay)
                 .SetRelative(relative);
    if (!from.empty()) tween_.From(Values(from));
}

// Resumes an active tween, replays one that was made before, or else makes the first. It calls
// Restart only when made_ is true and Restart calls back only when it is false, so the two cannot
// loop.
void TweenAnimation::Play() {
    if (tween_.IsActive()) return tween_.Play();
    if (made_) return Restart();
    if (to.empty()) {
        Log::Info("TweenAnimation on {}: no value to tween to", Scene::PathOf(gameObject()));
        return;
    }
    // A failed bind leaves made_ false, so a later Play tries again, for example once a renderer
    // has been added.
    if (!Bind()) return;
    // Taken before the tween first writes, so Restart can return to it.
    startValue_ = access_.get();
    made_ = true;
    Launch();
}

void TweenAnimation::Restart() {
    if (!made_) return Play();
    tween_.Kill();
    // Without this the new tween would set off from wherever the last one left the value, and
    // relative replays would drift further each time.
    access_.set(startValue_);
    Launch();
}

// Pauses rather than kills, so Play can carry on from the same point.
void TweenAnimation::Stop() {
    tween_.Pause();
}

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

// The callbacks guard the transform or the renderer, not this component, so the tween is ended
// here along with it.
void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

}  // namespace quill::platform
