// A necklace of gems: each touched gem flashes in its colour and plays its note, and six
// touches in the level's order solve it. The solved necklace floats up, plays the melody twice
// on its gems, raises its success list and drops under physics. A wrong six flash every gem.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/physics/Physics.h"

namespace quill {

class NecklacePuzzle : public platform::Behaviour {
public:
    static constexpr int kSequenceLength = 6;

    // Entry i belongs to gem i, the child of gemstonesContainer at sibling index i.
    std::vector<platform::Color> gemstoneColors;
    std::vector<platform::AudioClip> gemstoneNotes;
    platform::Ref<platform::Transform> gemstonesContainer;
    int raycastLayers = platform::Physics::DefaultRaycastLayers;
    platform::AudioClip touchSound;
    platform::AudioClip wrongSound;
    platform::AudioClip successSound;
    // One gem index a touch, in decimal digits.
    std::string correctSequence;
    std::string currentSequence;
    platform::CallbackList preSuccessEvent;
    platform::CallbackList successEvent;
    bool success = false;
    platform::Ref<platform::AudioSource> thisAudio;
    // Counts down once a replay of the melody; the success list is raised at 0. Scene data
    // does not set it, but it is readable by name as every other field.
    int successSequenceLoops = 2;

    NecklacePuzzle() {
        gemstoneColors.reserve(kSequenceLength);
        gemstoneNotes.reserve(kSequenceLength);
    }

    void CheckCombination();
    void Success();

protected:
    void Start() override;
    void Update() override;

private:
    platform::Routine SuccessRoutine();
    void Touch();
    // The gem at `index` that has a colour and a note, or null (logged once).
    platform::Transform* Gem(int index);
    void Flash(platform::Transform* gem, const platform::Color& color, float seconds);
    void Play(const platform::AudioClip& clip);
    void LogOnce(const std::string& line);

    std::set<std::string> logged;
};

}  // namespace quill
