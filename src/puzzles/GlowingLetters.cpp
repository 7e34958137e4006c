/*
 * Fades the letters under this object by their distance from the player, recomputed each frame
 * from the list and player reference that Start gathers.
 */
#include "puzzles/GlowingLetters.h"

#include "exploration/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/Mathf.h"

namespace quill {

using namespace platform;

QUILL_TYPE(GlowingLetters, Behaviour) {
    type.Field("letters", &GlowingLetters::letters)
        .Field("minDistance", &GlowingLetters::minDistance)
        .Field("player", &GlowingLetters::player);
}

float GlowingLetters::Alpha(float distance, float minDistance) {
    if (!(minDistance > 0.0f)) return 0.0f;
    // At a minDistance of 5, a letter 2 away gets 1 - 0.4 = 0.6.
    return Mathf::Clamp01(1.0f - distance / minDistance);
}

void GlowingLetters::Start() {
    // Starts from empty, so entries saved in the scene are not listed twice.
    letters.clear();
    for (TextMesh* letter : GetComponentsInChildren<TextMesh>(true)) letters.emplace_back(letter);
    if (Player::instance) player = Player::instance->transform();
}

void GlowingLetters::Update() {
    if (!player) return;
    const Vector3 from = player->position();
    for (auto& letter : letters) {
        if (!letter) continue;
        letter->color.a =
            Alpha(Vector3::Distance(letter->transform()->position(), from), minDistance);
    }
}

}  // namespace quill
