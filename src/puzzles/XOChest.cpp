/*
 * Turns a tapped lid tile to its next symbol and compares the row of symbols with the solution.
 * Start collects the tile renderers and checks them once; after that a mouse press runs from
 * Update through Tap, which finds the tile under the pointer, has Turn change it and then calls
 * CheckSet. CheckSet rebuilds currentSet from the images the renderers show, so no separate index
 * can get out of step with them. A match ends in Success, which does nothing while the success
 * flag is set.
 */
#include "puzzles/XOChest.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(XOChest, Behaviour) {
    type.Field("interactLayers", &XOChest::interactLayers)
        .Field("sprites", &XOChest::sprites)
        .Field("drawSound", &XOChest::drawSound)
        .Field("correctSet", &XOChest::correctSet)
        .Field("success", &XOChest::success)
        .Field("successEvent", &XOChest::successEvent)
        .Field("thisAudio", &XOChest::thisAudio)
        .Field("tileSprites", &XOChest::tileSprites)
        .Field("currentSet", &XOChest::currentSet)
        .Method("CheckSet", &XOChest::CheckSet)
        .Method("Success", &XOChest::Success);
}

namespace {
constexpr float kTapLength = 2.0f;
constexpr int kQuarterTurns = 8;
}  // namespace

void XOChest::Start() {
    thisAudio = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    tiles = transform()->Find("ChestKapaki/xo tiles");
    if (!tiles) {
        Log::Info("{}: no child \"ChestKapaki/xo tiles\"; the chest stays inert", path);
        return;
    }
    const auto renderers = tiles->gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
    tileSprites.assign(renderers.begin(), renderers.end());
    if (sprites.empty()) Log::Info("{}: sprites is empty; the tiles do not change", path);
    // A lid that already shows the solution in the scene succeeds here, before any tap.
    CheckSet();
}

void XOChest::Update() {
    if (!tiles || !PuzzleInput::Open() || !Input::GetMouseButtonDown(0)) return;
    Tap();
}

void XOChest::Tap() {
    Camera* camera = Camera::main();
    RaycastHit hit;
    if (!camera || !Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit,
                                     kTapLength, interactLayers))
        return;
    Transform* tile = hit.transform();
    if (!tile || tile->gameObject()->name.find("xo tile") == std::string::npos) return;
    // Only this chest's own tiles.
    if (!tile->IsChildOf(tiles.get()) || sprites.empty()) return;
    SpriteRenderer* symbol = tile->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    if (!symbol) return;
    Turn(*symbol);
    if (thisAudio && drawSound) thisAudio->PlayOneShot(drawSound);
    CheckSet();
}

// The next symbol, at a random quarter turn: the orientation is not part of the pattern.
void XOChest::Turn(SpriteRenderer& tile) {
    // An image outside the list has index -1, so its tile goes to sprites[0]. With three symbols,
    // index 2 gives 3, which wraps to 0. Tap has made sure that sprites is not empty.
    const int next = SymbolOf(tile) + 1;
    tile.sprite = sprites[next < static_cast<int>(sprites.size()) ? next : 0];
    const int turns = Random::Range(0, kQuarterTurns);
    tile.transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f * static_cast<float>(turns)});
}

int XOChest::SymbolOf(const SpriteRenderer& tile) const {
    const auto it = std::find(sprites.begin(), sprites.end(), tile.sprite);
    return it == sprites.end() ? -1 : static_cast<int>(it - sprites.begin());
}

void XOChest::CheckSet() {
    currentSet.clear();
    for (const auto& tile : tileSprites) {
        // An unlisted image adds the two characters "-1"; a tile that is gone adds nothing, which
        // shortens the string.
        if (tile) currentSet += std::to_string(SymbolOf(*tile));
    }
    if (currentSet == correctSet) Success();
}

void XOChest::Success() {
    if (success) return;
    success = true;
    successEvent.Invoke();
}

}  // namespace quill
