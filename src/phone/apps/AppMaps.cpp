/*
 * Feeds one map image to a ZoomPan each frame, with the image's own size as the bounds. Opening
 * the app only clears the badge and touches neither zoom nor position, which is why both survive
 * closing; ShowMap is what starts them over.
 */
#include "phone/apps/AppMaps.h"

#include "phone/PhoneOS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AppMaps, App) {
    type.Field("mapImage", &AppMaps::mapImage)
        .Property<float>("zoomFactor", &AppMaps::zoomFactor, &AppMaps::SetZoomFactor)
        .Property<float>("maxZoom", &AppMaps::maxZoom, &AppMaps::SetMaxZoom)
        .Method("ShowMap", &AppMaps::ShowMap);
}

void AppMaps::Awake() {
    if (!mapImage) {
        Log::Info("{}: no mapImage; the map cannot be shown", Scene::PathOf(gameObject()));
        return;
    }
    TakeBounds();
}

void AppMaps::TakeBounds() {
    const Rect area = mapImage->rect();
    // Taken once and then kept: Update measures again only while a side is zero or less, so a
    // later change of the map's size is not picked up.
    zoomPan.bounds = {area.width, area.height};
}

void AppMaps::RunApp() {
    App::RunApp();
    notification = false;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
}

void AppMaps::ShowMap(const std::string& sprite) {
    if (!mapImage) return;
    Image* image = mapImage->gameObject()->GetComponent<Image>();
    if (!image) {
        Log::Info("{}: the map has no Image to show \"{}\"", Scene::PathOf(gameObject()), sprite);
        return;
    }
    image->sprite = sprite;
    zoomPan.zoomFactor = 1.0f;
    zoomPan.Stop();
    // Only x and y go back to the centre; z keeps its place in depth.
    mapImage->SetLocalPosition({0.0f, 0.0f, mapImage->localPosition().z});
}

void AppMaps::Update() {
    if (!mapImage) return;
    // A map laid out only after the app was created is measured once it has a size.
    if (zoomPan.bounds.x <= 0.0f || zoomPan.bounds.y <= 0.0f) TakeBounds();
    zoomPan.Update(mapImage, nullptr, Time::deltaTime());
}

}  // namespace quill
