// The one-line tweens of component values: each moves its value, is reached by killing its
// component, and ends quietly when the component is gone.
#include <functional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTween.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTween.h"

namespace quill::platform::testing {

namespace {

using ShortcutTweenTest = EngineTest;

// One shortcut: the component it animates, how it starts it from 0 towards 1 over a second,
// and how its value reads as one number.
struct Shortcut {
    // Names the created objects and marks failures, so a broken row can be told from the others.
    const char* label;
    // Returns the base type so that one table can hold different components; start and read cast
    // back without a check, so all three in a row must agree on the type.
    std::function<Component*(GameObject*)> add;
    std::function<Tween(Component*)> start;
    std::function<float(Component*)> read;
};

// Every row runs three times, each on a fresh object: once to the end, once killed on the way, and
// once with its object destroyed before the first frame.
TEST_F(ShortcutTweenTest, EachMovesItsValueAndIsReachedThroughItsComponent) {
    const Shortcut shortcuts[] = {
        {"light colour", [](GameObject* o) -> Component* { return o->AddComponent<Light>(); },
         [](Component* c) {
             auto* light = static_cast<Light*>(c);
             // Starts are set explicitly so the expected numbers can count from 0. From black to
             // white all colour channels move alike, so reading a single one is enough.
             light->color = Color::black;
             return RenderTween::LightColor(light, Color::white, 1.0f);
         },
         [](Component* c) { return static_cast<Light*>(c)->color.g; }},
        {"field of view", [](GameObject* o) -> Component* { return o->AddComponent<Camera>(); },
         [](Component* c) {
             auto* camera = static_cast<Camera*>(c);
             camera->fieldOfView = 0.0f;
             return RenderTween::FieldOfView(camera, 1.0f, 1.0f);
         },
         [](Component* c) { return static_cast<Camera*>(c)->fieldOfView; }},
        {"volume", [](GameObject* o) -> Component* { return o->AddComponent<AudioSource>(); },
         [](Component* c) {
             auto* source = static_cast<AudioSource*>(c);
             source->volume = 0.0f;
             return AudioTween::Volume(source, 1.0f, 1.0f);
         },
         [](Component* c) { return static_cast<AudioSource*>(c)->volume; }},
        {"graphic colour", [](GameObject* o) -> Component* { return o->AddComponent<Image>(); },
         [](Component* c) {
             auto* image = static_cast<Image*>(c);
             image->color = Color::black;
             return UiTween::ColorTo(image, Color::white, 1.0f);
         },
         [](Component* c) { return static_cast<Image*>(c)->color.b; }},
    };
    for (const Shortcut& s : shortcuts) {
        Component* moved = s.add(scene->CreateGameObject(std::string(s.label) + " moved"));
        s.start(moved).SetEase(Ease::Linear);
        // Five frames make half of the one-second tween, so a frame here lasts a tenth of a
        // second.
        Frames(5);
        EXPECT_NEAR(s.read(moved), 0.5f, 1e-3f) << s.label;
        // Eleven frames in total, one more than needed, so rounding in the summed frame times
        // cannot leave the tween just short of its end.
        Frames(6);
        EXPECT_NEAR(s.read(moved), 1.0f, 1e-6f) << s.label;

        Component* killed = s.add(scene->CreateGameObject(std::string(s.label) + " killed"));
        s.start(killed).SetEase(Ease::Linear);
        EXPECT_TRUE(TweenManager::IsTweening(killed)) << s.label;
        Frames(2);
        // Killed after two frames, the value has to stay at 0.2 through the five that follow
        // instead of jumping to the end.
        TweenManager::Kill(killed);
        Frames(5);
        EXPECT_NEAR(s.read(killed), 0.2f, 1e-3f) << s.label;

        GameObject* owner = scene->CreateGameObject(std::string(s.label) + " gone");
        Component* gone = s.add(owner);
        bool completed = false;
        s.start(gone).OnComplete([&completed] { completed = true; });
        scene->DestroyImmediate(owner);
        // Twelve frames would be enough to finish, so a completion callback that was going to fire
        // would have done so by now.
        Frames(12);
        EXPECT_FALSE(completed) << s.label;
    }
    // A null component yields an inactive handle instead of a tween.
    EXPECT_FALSE(RenderTween::LightColor(nullptr, Color::white, 1.0f).IsActive());
    EXPECT_FALSE(AudioTween::Volume(nullptr, 1.0f, 1.0f).IsActive());
}

}  // namespace

}  // namespace quill::platform::testing
