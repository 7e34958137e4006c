#include "platform/backend/desktop/DesktopRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/FocusArea.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill::platform {

namespace {

void ScissorTo(const PixelRect& rect) {
    gl::glEnable(GL_SCISSOR_TEST);
    gl::glScissor(rect.x, rect.y, rect.width, rect.height);
}

// The parts of `rects` within `bounds`.
std::vector<PixelRect> Within(const std::vector<PixelRect>& rects, const PixelRect& bounds) {
    std::vector<PixelRect> out;
    for (const PixelRect& r : rects) {
        const int x0 = std::max(r.x, bounds.x), y0 = std::max(r.y, bounds.y);
        const int x1 = std::min(r.x + r.width, bounds.x + bounds.width);
        const int y1 = std::min(r.y + r.height, bounds.y + bounds.height);
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

}  // namespace

DesktopRenderer::DesktopRenderer(FontLibrary& fonts)
    : fonts_(fonts),
      atlas_(fonts),
      pictures_(textures_),
      scene_(textures_, atlas_, fonts),
      ui_(textures_, atlas_, fonts, pictures_) {}

bool DesktopRenderer::Init(std::string* error) {
    return scene_.Init(error) && effects_.Init(error) && surround_.Init(error) && ui_.Init(error);
}

void DesktopRenderer::Finish() {
    gl::glFinish();
}

void DesktopRenderer::SetOutputSize(int width, int height) {
    outputWidth_ = std::max(width, 0);
    outputHeight_ = std::max(height, 0);
}

bool DesktopRenderer::StretchToOutput(int width, int height) {
    if (outputWidth_ == 0 || outputHeight_ == 0) return false;
    if (outputWidth_ == width && outputHeight_ == height) return false;
    std::string error;
    if (!shown_.Ensure(outputWidth_, outputHeight_, &error)) {
        if (!shownFailed_)
            Log::Info("Desktop: the picture is shown at the screen's size: {}", error);
        shownFailed_ = true;
        return false;
    }
    shownFailed_ = false;
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, buffers_.screenFlat());
    gl::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shown_.screenFlat());
    gl::glBlitFramebuffer(0, 0, width, height, 0, 0, outputWidth_, outputHeight_,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

void DesktopRenderer::ForgetPictures() {
    textures_.Clear();
    pictures_.Clear();
}

// The game moves between the levels by itself as frames come slowly or quickly again: the
// switch must not stall on the driver compiling shaders. (The options' switch also changes the
// lights and the occlusion, which cannot be foreseen here.)
void DesktopRenderer::WarmOtherQuality(const Camera& camera, int quality) {
    const int other = quality >= 1 ? 0 : 1;
    const bool darkened = PostEffects::OcclusionOf(camera, other) != nullptr;
    // With the depth bound, as the world is drawn.
    gl::glBindFramebuffer(GL_FRAMEBUFFER, buffers_.screen());
    scene_.Warm(camera, other, darkened ? buffers_.occlusionTexture() : 0);
}

// The camera's background and scene into `target`, a framebuffer of `buffers`' size. With a
// `scissor`, only its rect is drawn; the depth must then be clear around it. Nothing is
// shaded in the `hidden` rects: their depth is laid nearer than anything once the occlusion,
// which reads across them, is worked out.
void DesktopRenderer::DrawWorld(const Camera& camera, const FrameBuffers& buffers, GLuint target,
                                int quality, const PixelRect* scissor,
                                const std::vector<PixelRect>& hidden,
                                SceneRenderer::Detail detail) {
    gl::glBindFramebuffer(GL_FRAMEBUFFER, target);
    gl::glViewport(0, 0, buffers.width(), buffers.height());
    const Color background = camera.backgroundColor;
    gl::glClearColor(background.r, background.g, background.b, 1.0f);
    gl::glDepthMask(GL_TRUE);
    if (scissor) ScissorTo(*scissor);
    gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Leaves the scissor as the drawing needs it.
    const auto hide = [&] {
        gl::glDepthMask(GL_TRUE);
        gl::glClearDepth(0.0);
        for (const PixelRect& rect : hidden) {
            ScissorTo(rect);
            gl::glClear(GL_DEPTH_BUFFER_BIT);
        }
        gl::glClearDepth(1.0);
        if (scissor)
            ScissorTo(*scissor);
        else
            gl::glDisable(GL_SCISSOR_TEST);
    };
    const AmbientOcclusion* occlusion = PostEffects::OcclusionOf(camera, quality);
    if (!occlusion) {
        hide();
        scene_.Draw(camera, quality, nullptr, detail);
        gl::glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Worked out from the opaque depth before the surfaces shade, which darken themselves: no
    // pass over the whole screen afterwards. Under a scissor, only the quarter-size texels that
    // the drawn pixels read, with a margin for their filtering.
    const SceneRenderer::Occlusion beforehand{
        [&] {
            if (scissor) {
                constexpr int kScale = FrameBuffers::kOcclusionScale, kMargin = 2;
                const int x0 = scissor->x / kScale - kMargin, y0 = scissor->y / kScale - kMargin;
                const int x1 = (scissor->x + scissor->width) / kScale + kMargin;
                const int y1 = (scissor->y + scissor->height) / kScale + kMargin;
                ScissorTo({x0, y0, x1 - x0, y1 - y0});
            }
            effects_.Occlusion(buffers, camera, *occlusion);
            gl::glBindFramebuffer(GL_FRAMEBUFFER, target);
            hide();
            return buffers.occlusionTexture();
        },
        buffers.width(), buffers.height()};
    scene_.Draw(camera, quality, &beforehand, detail);
    gl::glDisable(GL_SCISSOR_TEST);
}

// The world of `camera` into `target` in two parts: around the focus area from the half-size
// picture, tinted, and inside it at the screen's size. `flat` is `target` without the depth.
// Nothing is shaded under the `covered` rects of the screen.
void DesktopRenderer::DrawSplit(const Camera& camera, GLuint target, GLuint flat, int quality,
                                const FocusSplit& split, Color tint,
                                const std::vector<PixelRect>& covered) {
    const int width = buffers_.width(), height = buffers_.height();
    std::vector<PixelRect> hidden;
    if (!split.hidden.empty()) hidden.push_back(split.hidden);
    for (const PixelRect& rect : covered) {
        const PixelRect shrunk = split.Shrunk(rect, width, height);
        if (!shrunk.empty()) hidden.push_back(shrunk);
    }
    DrawWorld(camera, outside_, outside_.screen(), quality, nullptr, hidden,
              SceneRenderer::Detail::surround);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, flat);
    gl::glViewport(0, 0, width, height);
    surround_.Draw(outside_.screenColor(), width, height, split.inside, tint);
    if (split.inside.empty()) return;
    gl::glBindFramebuffer(GL_FRAMEBUFFER, target);
    // Clear around the sharp part as far as the occlusion's samples reach.
    constexpr int kReach = 48;
    const int x0 = std::max(split.inside.x - kReach, 0);
    const int y0 = std::max(split.inside.y - kReach, 0);
    const int x1 = std::min(split.inside.x + split.inside.width + kReach, width);
    const int y1 = std::min(split.inside.y + split.inside.height + kReach, height);
    ScissorTo({x0, y0, x1 - x0, y1 - y0});
    gl::glDepthMask(GL_TRUE);
    gl::glClear(GL_DEPTH_BUFFER_BIT);
    DrawWorld(camera, buffers_, target, quality, &split.inside, Within(covered, split.inside));
}

// The picture is read back into a texture of the kind the UI draws pictures from: the render
// target's own colour texture sampled by the UI pass shows nothing on the software rasteriser.
void DesktopRenderer::DrawIntoImages(const std::vector<Camera*>& cameras, int quality) {
    std::map<const Camera*, ImageTarget> kept;
    for (const Camera* camera : cameras) {
        const RawImage* image = camera->targetImage.get();
        auto* rect = RectTransform::Of(image->transform());
        if (!rect || !image->isActiveAndEnabled()) continue;
        const ScreenQuad quad = RectTransformUtility::ScreenQuadOf(rect);
        const int width = static_cast<int>(std::lround(quad.axisX.magnitude() * quad.rect.width));
        const int height = static_cast<int>(std::lround(quad.axisY.magnitude() * quad.rect.height));
        if (width < 1 || height < 1 || width > 8192 || height > 8192) continue;
        auto found = imageTargets_.find(camera);
        ImageTarget target =
            found != imageTargets_.end() ? std::move(found->second) : ImageTarget{};
        if (!target.buffers) target.buffers = std::make_unique<FrameBuffers>();
        std::string error;
        if (!target.buffers->Ensure(width, height, &error)) continue;
        DrawWorld(*camera, *target.buffers, target.buffers->screen(), quality, nullptr, {});
        const std::vector<std::uint8_t> pixels = target.buffers->ReadScreen();
        if (target.picture.width() == width && target.picture.height() == height)
            target.picture.Update(pixels.data());
        else
            target.picture.Upload(pixels.data(), width, height, {false, false, true});
        ui_.ShowCamera(image, target.picture.id());
        kept[camera] = std::move(target);
    }
    // Buffers of cameras gone or not drawing this frame are let go.
    imageTargets_ = std::move(kept);
}

bool DesktopRenderer::DrawFrame(float deltaTime) {
    std::string error;
    if (!buffers_.Ensure(Screen::width(), Screen::height(), &error)) {
        if (!sizeFailed_) Log::Info("Desktop: no screen buffers: {}", error);
        sizeFailed_ = true;
        return false;
    }
    sizeFailed_ = false;
    const int quality = QualitySettings::GetQualityLevel();
    const int width = buffers_.width(), height = buffers_.height();
    gl::glViewport(0, 0, width, height);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, buffers_.screen());
    gl::glDepthMask(GL_TRUE);
    std::vector<Camera*> cameras, intoImages;
    for (Camera* camera : Camera::allCameras())
        (camera->targetImage ? intoImages : cameras).push_back(camera);
    if (cameras.empty()) {
        gl::glClearColor(0, 0, 0, 1);
        gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    FocusSplit split;
    Color tint = Color::white;
    if (FocusArea* area = cameras.empty() ? nullptr : FocusArea::current()) {
        const float scale = area->Scale() * (quality >= 1 ? 1.0f : kLowSurroundScale);
        tint = area->outsideColor;
        if (scale < 1.0f || !(tint == Color::white))
            split = FocusSplit::Of(area->ScreenBounds(), scale, width, height);
    }
    if (split.on && !outside_.Ensure(split.outsideWidth, split.outsideHeight, &error)) {
        if (!outsideFailed_) Log::Info("Desktop: the world is drawn whole: {}", error);
        outsideFailed_ = true;
        split.on = false;
    }
    // What opaque UI covers is known before the world draws: the canvases are laid out.
    const std::vector<PixelRect> covered = ui_.Cover(width, height);
    scene_.Gather(Engine::scene());
    DrawIntoImages(intoImages, quality);
    for (const Camera* camera : cameras) {
        const AnalogGlitch* glitch = PostEffects::GlitchOf(*camera);
        effects_.Advance(glitch, deltaTime);
        // A camera clears the whole screen to its background, so the last one drawn is seen.
        const GLuint target = glitch ? buffers_.scene() : buffers_.screen();
        const GLuint flat = glitch ? buffers_.sceneFlat() : buffers_.screenFlat();
        // The glitch shifts the picture sideways, bringing in what the UI covers.
        const std::vector<PixelRect> hidden = glitch ? std::vector<PixelRect>() : covered;
        if (split.on) {
            DrawSplit(*camera, target, flat, quality, split, glitch ? Color::white : tint, hidden);
        } else {
            DrawWorld(*camera, buffers_, target, quality, nullptr, hidden);
        }
        if (glitch) {
            effects_.Glitch(buffers_, *glitch, Time::unscaledTime());
            if (split.on) surround_.Dim(width, height, split.inside, tint);
        }
        WarmOtherQuality(*camera, quality);
    }
    scaled_ = StretchToOutput(width, height);
    if (scaled_) {
        gl::glBindFramebuffer(GL_FRAMEBUFFER, shown_.screenFlat());
        gl::glViewport(0, 0, outputWidth_, outputHeight_);
        ui_.Draw(width, height, outputWidth_, outputHeight_);
    } else {
        gl::glBindFramebuffer(GL_FRAMEBUFFER, buffers_.screenFlat());
        gl::glViewport(0, 0, width, height);
        ui_.Draw(width, height);
    }
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace quill::platform
