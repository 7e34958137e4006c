// Slides an object's local position with one tween: at start, when first seen, or when the
// scene calls StartAnimation; sounds on start, on each loop step and on completion, and a copy
// of a template left behind every second step.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/tween/LoopType.h"

namespace quill {

class AnimatePosition : public platform::Behaviour {
public:
    platform::Vector3 initOffset{0.0f, 0.0f, 0.0f};
    platform::Vector3 targetPos{1.0f, 1.0f, 1.0f};
    bool randomDir = false;
    float duration = 1.0f;
    float durationRandom = 0.0f;
    float delay = 0.0f;
    float delayRandom = 0.0f;
    int loops = -1;
    platform::LoopType loopType = platform::LoopType::Yoyo;
    bool from = false;
    bool isRelative = true;
    std::string ease = "OutQuad";
    bool independantUpdate = false;
    bool onTrigger = false;
    bool onVisible = false;
    platform::Ref<platform::Behaviour> activateOther;
    platform::AudioClip soundOnStart;
    platform::AudioClip soundOnComplete;
    platform::AudioClip soundOnStep;
    platform::Ref<platform::GameObject> spawnOnStep;
    bool activated = false;
    int step = 1;

    void StartAnimation();
    void OnStep();
    void Complete();

    void OnBecameVisible() override;

protected:
    void Start() override;

private:
    void PlaySound(const platform::AudioClip& clip);
    void Spawn();
};

}  // namespace quill
