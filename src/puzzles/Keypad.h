// A code typed on a box's keys and compared with the scene's code when the enter key is
// pressed. Each key is a collider below the keypad's body named "key_" + its label, so that a
// press on a key reaches the keypad; the keypad then finds the key with its own short ray.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/render/TextMesh.h"

namespace quill {

class Keypad : public platform::Behaviour {
public:
    static constexpr int kDisplaySize = 4;

    std::string correctInput = "0000";
    platform::Ref<platform::TextMesh> textOutput;
    platform::AudioClip keySound;
    platform::AudioClip correctSound;
    platform::AudioClip wrongSound;
    platform::Ref<platform::AudioSource> thisAudio;
    platform::CallbackList eventOnSuccess;
    bool success = false;

    void CheckInput();

    // The label a key object's name gives: its second "_" field; empty when it is no key.
    static std::string KeyLabel(const std::string& name);

protected:
    void Start() override;
    void OnMouseDown() override;

private:
    void PressKey(platform::GameObject* key);
    void Play(const platform::AudioClip& clip);

    bool inert = false;
};

}  // namespace quill
