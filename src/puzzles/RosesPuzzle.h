// Loose roses carried into a row of vases in the greenhouse: a rose put into the vase whose name
// carries its tag is locked there. The behaviour records which rose stands in which vase and
// judges nothing; the level's script reads the record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace quill {

class RosesPuzzle : public platform::Behaviour {
public:
    // The band of heights a carried rose keeps to.
    static constexpr float kMinHeight = 0.7f;
    static constexpr float kMaxHeight = 2.0f;

    std::vector<platform::Ref<platform::Transform>> roses;
    std::vector<platform::Ref<platform::Transform>> vases;
    int raycastLayers = platform::Physics::DefaultRaycastLayers;
    float distance = 1.4f;
    platform::AudioClip dragRoseSound;
    platform::AudioClip placeRoseSound;
    // Entry i: the rose standing in the vase with sibling index i.
    std::vector<platform::Ref<platform::Transform>> currentRoses;
    bool success = false;
    platform::Ref<platform::Transform> dragRose;
    platform::Vector3 dragRoseInitPos;
    platform::Ref<platform::AudioSource> thisAudio;
    platform::Vector2 mousePos;
    platform::Vector2 mouseDelta;

    // The second field of a name split at "-"; empty when there is none.
    static std::string Tag(std::string_view name);
    // A rose and a vase match when both carry the same, non-empty tag.
    static bool Matches(const platform::Transform* rose, const platform::Transform* vase);
    // Every listed vase holds its matching rose (false for an empty list).
    bool AllMatched() const;
    // The carried rose back where it was taken, its vase entry with it.
    void DropHold();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void PickUp();
    void Release();
    void Carry();
    void Play(const platform::AudioClip& clip);
    // The vase entry for `vase`, or -1 when the vase is not listed or has no entry.
    int EntryOf(const platform::Transform* vase) const;

    int takenFrom = -1;  // the entry the carried rose was standing in
};

}  // namespace quill
