// The sliding-block game in its own small 2D world: blocks are dragged along the axes their
// names allow, and the target block pushed off the board's right side wins once.
#pragma once

#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace quill {

class BlocksGame : public platform::Behaviour {
public:
    // World units a block moves per pixel of drag.
    static constexpr float kUnitsPerPixel = 0.01f;
    static constexpr float kOutX = 7.0f;
    static constexpr platform::Color kGrabbed{0.0f, 1.0f, 1.0f, 1.0f};

    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::Transform> targetBlock;
    platform::AudioClip tapSound;
    platform::AudioClip releaseSound;
    float exitPos = 3.5f;
    bool success = false;
    platform::CallbackList successEvent;

    void Success();

    // Whether a block of this name may be grabbed, and the axes it moves along (1 or 0 each).
    static bool IsBlock(const std::string& name);
    static platform::Vector2 Axes(const std::string& name);
    // A drag of `pixels` turned into the move of a block of this name.
    static platform::Vector2 BlockMove(const std::string& name, platform::Vector2 pixels);

    // The private state, for scenarios and tools to read.
    platform::Rigidbody2D* held() const { return dragBlock.get(); }
    platform::Vector3 lastPointer() const { return mousePos; }
    platform::Color ownColour() const { return blockColor; }
    platform::Transform* arrow() const { return helpArrow.get(); }
    platform::AudioSource* audio() const { return thisAudio.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Press();
    void Hold();
    void Release();
    // The held block's own colour back; nothing held afterwards.
    void LetGo();
    void Play(const platform::AudioClip& clip);

    platform::Ref<platform::Rigidbody2D> dragBlock;
    platform::Vector3 mousePos;
    platform::Color blockColor;
    platform::Ref<platform::Transform> helpArrow;
    platform::Ref<platform::AudioSource> thisAudio;
    platform::Ref<platform::SpriteRenderer> dragSprite_;
    platform::Vector2 dragAxes_{1.0f, 1.0f};
    std::set<std::string> bodiless_;
};

}  // namespace quill
