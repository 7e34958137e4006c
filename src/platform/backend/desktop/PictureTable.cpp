/*
 * Resolves a texture handle to a GL texture holding its picture for this frame. Find tries the
 * bound sources first, then camera feeds, then video players, and passes live pictures to Refresh,
 * which asks for the pixels and uploads them into the handle's own entry in pictures_. The bound
 * sources live in one map shared by all tables, while pictures_ belongs to a single table.
 */
#include "platform/backend/desktop/PictureTable.h"

#include <cmath>

#include "platform/backend/desktop/TextureCache.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/engine/Time.h"
#include "platform/video/VideoPlayer.h"

namespace quill::platform {

namespace {

std::map<int, PictureTable::Source>& sources() {
    static std::map<int, PictureTable::Source> bound;
    return bound;
}

// Scrambles the bits so that neighbouring inputs give unrelated outputs; equal inputs give equal
// outputs, so a frame's noise can be drawn again unchanged.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

}  // namespace

void PictureTable::Bind(int handle, Source source) {
    if (handle == 0 || !source) return;
    sources()[handle] = std::move(source);
}

// Forgets only the source; a texture already made for the handle stays in its table until Clear.
void PictureTable::Unbind(int handle) {
    sources().erase(handle);
}

void PictureTable::VideoFrame(long frame, std::vector<std::uint8_t>& rgba, int& width,
                              int& height) {
    width = 192;
    height = 108;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // A bright band rolls down the picture once every two seconds of the clip.
    const float band = static_cast<float>(frame % 60) / 60.0f * static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const float distance = std::fabs(static_cast<float>(y) - band);
        // Adds 60 at the band's centre and fades to nothing 6 rows away: 3 rows off adds 30.
        const float glow = distance < 6.0f ? (6.0f - distance) * 10.0f : 0.0f;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t noise = Mix(static_cast<std::uint32_t>(x + y * width) ^
                                            Mix(static_cast<std::uint32_t>(frame)));
            // The noise gives 28 to 91 and the band up to 60 more, so grey reaches at most 151,
            // and the slightly stronger blue 166.
            const float grey = 28.0f + static_cast<float>(noise & 63u) + glow;
            const auto value = static_cast<std::uint8_t>(std::min(grey, 255.0f));
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            pixel[0] = value;
            pixel[1] = value;
            pixel[2] = static_cast<std::uint8_t>(std::min(grey * 1.1f, 255.0f));
            pixel[3] = 255;
        }
    }
}

const GlTexture* PictureTable::Refresh(int handle, const Source& source) {
    Picture& picture = pictures_[handle];
    if (picture.frame == Time::frameCount() && picture.texture) return &picture.texture;
    picture.frame = Time::frameCount();
    int width = 0, height = 0;
    if (!source(picture.pixels, width, height) || width <= 0 || height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(width) * height * 4)
        return nullptr;
    if (picture.texture.width() == width && picture.texture.height() == height)
        picture.texture.Update(picture.pixels.data());
    else
        picture.texture.Upload(picture.pixels.data(), width, height, {false, false, true});
    // Map entries do not move, so the pointer holds until Clear even when other handles are added.
    return &picture.texture;
}

const GlTexture* PictureTable::Find(int handle) {
    if (handle == 0) return nullptr;
    if (auto it = sources().find(handle); it != sources().end()) return Refresh(handle, it->second);
    if (CameraFeed* feed = CameraFeed::Find(handle)) {
        if (!feed->isPlaying()) return nullptr;
        // Refresh calls this before it returns and keeps no copy, so the bare pointer need not
        // last longer.
        return Refresh(handle, [feed](std::vector<std::uint8_t>& rgba, int& w, int& h) {
            rgba = feed->pixels();
            w = feed->width();
            h = feed->height();
            return true;
        });
    }
    for (VideoPlayer* player : VideoPlayer::All()) {
        if (!player || player->textureId() != handle) continue;
        // A still comes straight from the texture cache and takes no entry in pictures_.
        if (const GlTexture* still = textures_.GetPicture(player->clip)) return still;
        const long frame = player->frame();
        return Refresh(handle, [frame](std::vector<std::uint8_t>& rgba, int& w, int& h) {
            VideoFrame(frame, rgba, w, h);
            return true;
        });
    }
    return nullptr;
}

}  // namespace quill::platform
