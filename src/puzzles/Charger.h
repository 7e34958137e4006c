// A row of batteries with letter wheels: tapped wheels cycle through their alphabets, and the
// batteries read in order must spell the charger's fixed message.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextMesh.h"
#include "puzzles/lettersRow.h"

namespace quill {

class Charger : public platform::Behaviour {
public:
    // Four words of six characters, spaces filling the short ones; the same in every scene.
    static constexpr const char* kSolution = "LINA  IS    STILL HERE  ";

    int interactLayers = platform::Physics::DefaultRaycastLayers;
    std::vector<lettersRow> lettersRows;
    // Entry b: battery b's current word.
    std::vector<std::string> words;
    platform::CallbackList successEvent;
    bool success = false;
    platform::Ref<platform::Transform> batteriesContainer;
    platform::Ref<platform::AudioSource> thisAudio;

    void UpdateWords();
    void UpdateLetter(int bIndex, int rIndex);
    void Success();

    // The character after `shown` in `alphabet` (UTF-8, one character per code point): after its
    // first occurrence, wrapping round; the first character when `shown` is not in it; `shown`
    // itself when the alphabet is empty.
    static std::string NextLetter(const std::string& alphabet, const std::string& shown);

protected:
    void Start() override;
    void Update() override;

private:
    void Tap();
    void ShowFirstLetters();
    void ReportShortLists() const;
    std::vector<platform::TextMesh*> TextsOf(int bIndex) const;
    const std::string* Alphabet(int bIndex, int rIndex) const;
};

}  // namespace quill
