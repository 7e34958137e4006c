/*
 * Start gathers the sprite, main camera and screen size, and FillScale does the arithmetic without
 * touching the scene. The result is applied once, so a later change of screen size or camera does
 * not alter it.
 */
#include "behaviours/SpriteFill.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace quill {

using namespace platform;

QUILL_TYPE(SpriteFill, Behaviour) {
    type.Field("fillX", &SpriteFill::fillX)
        .Field("fillY", &SpriteFill::fillY)
        .Field("scaleMulti", &SpriteFill::scaleMulti);
}

bool SpriteFill::FillScale(Vector2 spriteSize, float orthographicSize, Vector2 screen,
                           Vector3 current, bool fillX, bool fillY, float scaleMulti,
                           Vector3& scale) {
    // Only the divisors of the requested axes are checked; on false, scale is left unwritten.
    if ((fillX && (spriteSize.x == 0.0f || screen.y == 0.0f)) || (fillY && spriteSize.y == 0.0f))
        return false;
    // For half-height 5, a 1920 by 1080 screen and a 4 by 2 sprite, height is 10 and the view is
    // about 17.78 wide, giving x = 4.44 and y = 5.
    const float height = 2.0f * orthographicSize;
    const float x = fillX ? height * screen.x / screen.y / spriteSize.x : current.x;
    const float y = fillY ? height / spriteSize.y : current.y;
    // scaleMulti also multiplies an axis that is not filled, and it replaces the current z scale
    // outright.
    scale = {x * scaleMulti, y * scaleMulti, scaleMulti};
    return true;
}

void SpriteFill::Start() {
    auto* sprite = GetComponent<SpriteRenderer>();
    Camera* camera = Camera::main();
    if (!sprite || !camera) return;
    Vector3 scale;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (!FillScale(sprite->size, camera->orthographicSize, screen, transform()->localScale(), fillX,
                   fillY, scaleMulti, scale)) {
        Log::Info("SpriteFill on {}: a sprite or screen of no size", Scene::PathOf(gameObject()));
        return;
    }
    transform()->SetLocalScale(scale);
}

}  // namespace quill
