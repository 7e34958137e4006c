#include "platform/devicecam/DimRoomPicture.h"

#include <algorithm>
#include <cmath>

namespace quill::platform {

namespace {

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Inside 1 at the centre of an ellipse, 0 outside, with a soft rim `soft` wide (in radii).
float Ellipse(float x, float y, float cx, float cy, float rx, float ry, float soft) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return 1.0f - Smooth(1.0f - soft, 1.0f, std::sqrt(dx * dx + dy * dy));
}

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The scene in view coordinates: x to the right and y up, -1 to 1 across the shorter side;
// the view reaches ±`hx` and ±`hy`.
Rgb Shade(float x, float y, float hx, float hy) {
    // A back wall lit from a lamp off to the upper left, a floor below it, a dark doorway.
    const float lamp = 0.05f / (0.25f + (x + hx) * (x + hx) * 0.3f + (y - hy) * (y - hy) * 0.4f);
    Rgb colour = Mix({0.05f, 0.06f, 0.06f}, {0.10f, 0.11f, 0.09f}, std::min(lamp, 1.0f));
    if (y < -0.45f) colour = Mix(colour, {0.03f, 0.03f, 0.035f}, 0.8f);
    const float door = (1.0f - Smooth(0.0f, 0.03f, std::abs(x - hx * 0.62f) - 0.22f)) *
                       (1.0f - Smooth(0.0f, 0.03f, y - 0.55f));
    colour = Mix(colour, {0.015f, 0.015f, 0.02f}, door * 0.9f);
    // Shoulders and neck, then the head; the screen's glow lights the face from the front and
    // a little from the right.
    const float body = Ellipse(x, y, 0.0f, -1.15f, 0.78f, 0.55f, 0.15f);
    colour = Mix(colour, {0.06f, 0.055f, 0.06f}, body);
    const float neck = Ellipse(x, y, 0.0f, -0.5f, 0.16f, 0.25f, 0.3f);
    colour = Mix(colour, {0.16f, 0.12f, 0.10f}, neck);
    const float head = Ellipse(x, y, 0.0f, 0.02f, 0.36f, 0.47f, 0.12f);
    const float light = 0.55f + 0.45f * Smooth(-0.4f, 0.3f, x * 0.6f + y * 0.3f);
    Rgb skin{0.30f * light, 0.23f * light, 0.19f * light};
    // Eye sockets, brows, nose shadow and mouth: darker hollows in the lit oval.
    const float eyes = std::max(Ellipse(x, y, -0.14f, 0.1f, 0.085f, 0.045f, 0.5f),
                                Ellipse(x, y, 0.14f, 0.1f, 0.085f, 0.045f, 0.5f));
    // A glint of the screen in each eye.
    const float pupils = std::max(Ellipse(x, y, -0.12f, 0.115f, 0.012f, 0.012f, 0.5f),
                                  Ellipse(x, y, 0.16f, 0.115f, 0.012f, 0.012f, 0.5f));
    const float brows = std::max(Ellipse(x, y, -0.14f, 0.19f, 0.1f, 0.02f, 0.6f),
                                 Ellipse(x, y, 0.14f, 0.19f, 0.1f, 0.02f, 0.6f));
    const float nose = Ellipse(x, y, 0.03f, -0.05f, 0.035f, 0.09f, 0.6f);
    const float mouth = Ellipse(x, y, 0.0f, -0.22f, 0.12f, 0.025f, 0.6f);
    skin = Mix(skin, {0.07f, 0.05f, 0.045f}, std::max({eyes * 0.8f, brows * 0.7f, mouth * 0.75f}));
    skin = Mix(skin, {0.05f, 0.04f, 0.035f}, nose * 0.35f);
    skin = Mix(skin, {0.34f, 0.32f, 0.30f}, pupils * 0.4f);
    colour = Mix(colour, skin, head);
    // Hair over the top of the head.
    const float hair = Ellipse(x, y, 0.0f, 0.22f, 0.39f, 0.33f, 0.2f) * Smooth(0.22f, 0.3f, y);
    colour = Mix(colour, {0.03f, 0.025f, 0.02f}, hair);
    // A small lens darkens towards its corners.
    const float r2 = (x * x) / (hx * hx) + (y * y) / (hy * hy);
    const float vignette = 1.0f - 0.55f * Smooth(0.3f, 2.0f, r2);
    return {colour.r * vignette, colour.g * vignette, colour.b * vignette};
}

}  // namespace

void DimRoomPicture::Paint(const CameraBackend::Format& format) {
    const int width = format.width, height = format.height;
    painted_ = format;
    still_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The camera view turns the picture back by its rotation; each pixel is shaded where that
    // turn puts it, so that the room stands upright in the view.
    const float turn = -static_cast<float>(format.rotationAngle) * 3.14159265f / 180.0f;
    const float c = std::round(std::cos(turn) * 1e4f) / 1e4f,
                s = std::round(std::sin(turn) * 1e4f) / 1e4f;
    const bool sideways = std::abs(s) > 0.5f;
    const float viewWidth = static_cast<float>(sideways ? height : width);
    const float viewHeight = static_cast<float>(sideways ? width : height);
    const float unit = 2.0f / std::min(viewWidth, viewHeight);
    const float hx = viewWidth * unit * 0.5f, hy = viewHeight * unit * 0.5f;
    std::uint8_t* out = still_.data();
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px, out += 4) {
            const float rx =
                (static_cast<float>(px) + 0.5f - static_cast<float>(width) * 0.5f) * unit;
            float ry = (static_cast<float>(height) * 0.5f - static_cast<float>(py) - 0.5f) * unit;
            if (format.verticallyMirrored) ry = -ry;
            const float x = rx * c - ry * s, y = rx * s + ry * c;
            const Rgb colour = Shade(x, y, hx, hy);
            out[0] = static_cast<std::uint8_t>(std::clamp(colour.r, 0.0f, 1.0f) * 255.0f);
            out[1] = static_cast<std::uint8_t>(std::clamp(colour.g, 0.0f, 1.0f) * 255.0f);
            out[2] = static_cast<std::uint8_t>(std::clamp(colour.b, 0.0f, 1.0f) * 255.0f);
            out[3] = 255;
        }
    }
}

void DimRoomPicture::Read(const CameraBackend::Format& format, std::uint32_t frame,
                          std::vector<std::uint8_t>& rgba) {
    if (format.width <= 0 || format.height <= 0) return;
    if (format.width != painted_.width || format.height != painted_.height ||
        format.rotationAngle != painted_.rotationAngle ||
        format.verticallyMirrored != painted_.verticallyMirrored)
        Paint(format);
    rgba.resize(still_.size());
    // A cheap sensor's noise in the dark: a new grain every frame, the same on all channels.
    std::uint32_t state = frame * 2654435761U + 12345U;
    for (std::size_t i = 0; i < still_.size(); i += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int grain = static_cast<int>(state & 15U) - 7;
        for (std::size_t k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<std::uint8_t>(std::clamp(still_[i + k] + grain, 0, 255));
        rgba[i + 3] = 255;
    }
}

}  // namespace quill::platform
