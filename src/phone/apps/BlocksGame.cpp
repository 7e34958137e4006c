/*
 * Lets the mouse drag one physics block at a time and ends the game once the target block is past
 * the exit. Update turns the mouse button into Press, Hold and Release: Press finds the block
 * under the pointer and stores its body, axes, sprite and colour, Hold moves that body by the
 * pointer's change since the last call, and LetGo gives the colour back and forgets the block.
 * Success takes effect once, and from then on Update does nothing.
 */
#include "phone/apps/BlocksGame.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/MathJson.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/TransformTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(BlocksGame, Behaviour) {
    type.Field("camera", &BlocksGame::camera)
        .Field("targetBlock", &BlocksGame::targetBlock)
        .Field("tapSound", &BlocksGame::tapSound)
        .Field("releaseSound", &BlocksGame::releaseSound)
        .Field("exitPos", &BlocksGame::exitPos)
        .Field("success", &BlocksGame::success)
        .Field("successEvent", &BlocksGame::successEvent)
        .Property<Ref<Rigidbody2D>>("dragBlock", &BlocksGame::held, nullptr, true)
        .Property<Vector3>("mousePos", &BlocksGame::lastPointer, nullptr, true)
        .Property<Color>("blockColor", &BlocksGame::ownColour, nullptr, true)
        .Property<Ref<Transform>>("helpArrow", &BlocksGame::arrow, nullptr, true)
        .Property<Ref<AudioSource>>("thisAudio", &BlocksGame::audio, nullptr, true)
        .Method("Success", &BlocksGame::Success);
}

bool BlocksGame::IsBlock(const std::string& name) {
    // The match is case-sensitive and may fall anywhere in the name: "red_block2" counts, "Block2"
    // does not.
    return name.find("block") != std::string::npos;
}

Vector2 BlocksGame::Axes(const std::string& name) {
    // Horizontal is tested first, so a name holding both words slides sideways only; a name with
    // neither moves on both axes.
    if (name.find("horizontal") != std::string::npos) return {1.0f, 0.0f};
    if (name.find("vertical") != std::string::npos) return {0.0f, 1.0f};
    return {1.0f, 1.0f};
}

Vector2 BlocksGame::BlockMove(const std::string& name, Vector2 pixels) {
    const Vector2 axes = Axes(name);
    return {pixels.x * axes.x * kUnitsPerPixel, pixels.y * axes.y * kUnitsPerPixel};
}

void BlocksGame::Start() {
    helpArrow = transform()->Find("help_arrow");
    thisAudio = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    if (!camera) Log::Info("{}: no camera; the blocks cannot be grabbed", path);
    if (!targetBlock) Log::Info("{}: no targetBlock; the game cannot be won", path);
}

void BlocksGame::Update() {
    if (success) return;
    if (Input::GetMouseButtonDown(0))
        Press();
    else if (Input::GetMouseButton(0))
        Hold();
    else if (Input::GetMouseButtonUp(0))
        Release();
    // Tested every frame, button down or not, because a body takes its move at the physics step
    // and not inside Hold. The comparison is strict: with exitPos at 3.5, an x of exactly 3.5 does
    // not win yet.
    if (targetBlock && targetBlock->localPosition().x > exitPos) Success();
}

// Whatever was held is let go first: a press that grabs nothing must not leave the next drag
// moving a block this press did not grab.
void BlocksGame::Press() {
    LetGo();
    const Vector2 pointer = Input::mousePosition();
    mousePos = Vector3(pointer.x, pointer.y, 0.0f);
    if (!camera) return;
    // ScreenToWorldPoint takes the distance from the camera as z, so this puts the point on the
    // game's own plane: a game at z 0 and a camera at z -10 give 10.
    const float depth = transform()->position().z - camera->transform()->position().z;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth));
    Collider2D* collider = Physics2D::OverlapPoint({world.x, world.y});
    if (!collider) return;
    GameObject* block = collider->gameObject();
    if (!IsBlock(block->name)) return;
    Rigidbody2D* body = collider->attachedRigidbody();
    if (!body) {
        // insert reports true only for a path not yet in the set, so pressing the same block again
        // logs nothing.
        if (bodiless_.insert(Scene::PathOf(block)).second)
            Log::Info("{}: a block without a 2D body cannot be grabbed", Scene::PathOf(block));
        return;
    }
    dragBlock = body;
    dragAxes_ = Axes(block->name);
    dragSprite_ = block->GetComponent<SpriteRenderer>();
    if (!dragSprite_) dragSprite_ = body->gameObject()->GetComponent<SpriteRenderer>();
    if (dragSprite_) {
        // Saved before the tint goes on, since LetGo has only this copy to restore from.
        blockColor = dragSprite_->color;
        dragSprite_->color = kGrabbed;
    }
    Play(tapSound);
    if (helpArrow) {
        Destroy(helpArrow->gameObject());
        helpArrow = nullptr;
    }
}

void BlocksGame::Hold() {
    if (!dragBlock) return;
    const Vector2 pointer = Input::mousePosition();
    const Vector2 pixels(pointer.x - mousePos.x, pointer.y - mousePos.y);
    // The axes were fixed at the press: 50 pixels right and 30 up on a horizontal block become a
    // move of (0.5, 0).
    const Vector2 move(pixels.x * dragAxes_.x * kUnitsPerPixel,
                       pixels.y * dragAxes_.y * kUnitsPerPixel);
    dragBlock->MovePosition(dragBlock->position() + move);
    mousePos = Vector3(pointer.x, pointer.y, 0.0f);
}

void BlocksGame::Release() {
    // A click that grabbed nothing ends here without the release sound.
    if (!dragBlock) return;
    LetGo();
    Play(releaseSound);
}

void BlocksGame::LetGo() {
    if (dragSprite_) dragSprite_->color = blockColor;
    dragSprite_ = nullptr;
    dragBlock = nullptr;
}

// Hidden mid-drag (the home screen, another app), the block must not stay grabbed and cyan.
void BlocksGame::OnDisable() {
    LetGo();
}

void BlocksGame::Play(const AudioClip& clip) {
    if (thisAudio) thisAudio->PlayOneShot(clip);
}

// A move still waiting for the physics step would pull the target back onto the board.
void BlocksGame::Success() {
    if (success) return;
    // Set before the event fires, so a listener that calls Success again returns at once.
    success = true;
    LetGo();
    if (targetBlock) {
        if (auto* body = targetBlock->gameObject()->GetComponent<Rigidbody2D>()) body->CancelMove();
        TransformTween::LocalMoveX(targetBlock.get(), kOutX, 1.0f).SetEase(Ease::InOutSine);
    }
    successEvent.Invoke();
}

}  // namespace quill
