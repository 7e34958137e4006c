#include "platform/backend/desktop/DesktopRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"

namespace quill::platform {

DesktopRenderer::DesktopRenderer(FontLibrary& fonts)
    : fonts_(fonts),
      atlas_(fonts),
      pictures_(textures_),
      scene_(textures_, atlas_, fonts),
      ui_(textures_, atlas_, fonts, pictures_) {}

bool DesktopRenderer::Init(std::string* error) {
    return scene_.Init(error) && effects_.Init(error) && ui_.Init(error);
}

void DesktopRenderer::Finish() {
    gl::glFinish();
}

void DesktopRenderer::ForgetPictures() {
    textures_.Clear();
    pictures_.Clear();
}

// The game moves between the levels by itself as frames come slowly or quickly again: the
// switch must not stall on the driver compiling shaders. (The options' switch also changes the
// lights and the occlusion, which cannot be foreseen here.)
void DesktopRenderer::WarmOtherQuality(const Camera& camera, int quality, bool glitch) {
    const int other = quality >= 1 ? 0 : 1;
    const bool darkened = !glitch && PostEffects::OcclusionOf(camera, other) != nullptr;
    scene_.Warm(camera, other, darkened ? buffers_.occlusionTexture() : 0);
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
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) {
        gl::glClearColor(0, 0, 0, 1);
        gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scene_.Gather(Engine::scene());
    for (const Camera* camera : cameras) {
        const AmbientOcclusion* occlusion = PostEffects::OcclusionOf(*camera, quality);
        const AnalogGlitch* glitch = PostEffects::GlitchOf(*camera);
        effects_.Advance(glitch, deltaTime);
        // A camera clears the whole screen to its background, so the last one drawn is seen.
        gl::glBindFramebuffer(GL_FRAMEBUFFER, glitch ? buffers_.scene() : buffers_.screen());
        const Color background = camera->backgroundColor;
        gl::glClearColor(background.r, background.g, background.b, 1.0f);
        gl::glDepthMask(GL_TRUE);
        gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (occlusion && !glitch) {
            // Worked out from the opaque depth before the surfaces shade, which darken
            // themselves: no pass over the whole screen afterwards.
            const SceneRenderer::Occlusion beforehand{
                [&] {
                    effects_.Occlusion(buffers_, *camera, *occlusion);
                    gl::glBindFramebuffer(GL_FRAMEBUFFER, buffers_.screen());
                    return buffers_.occlusionTexture();
                },
                width, height};
            scene_.Draw(*camera, quality, &beforehand);
        } else {
            scene_.Draw(*camera, quality);
            if (occlusion) effects_.Occlusion(buffers_, *camera, *occlusion);
            if (glitch)
                effects_.Glitch(buffers_, *glitch, occlusion != nullptr, Time::unscaledTime());
        }
        WarmOtherQuality(*camera, quality, glitch != nullptr);
    }
    gl::glBindFramebuffer(GL_FRAMEBUFFER, buffers_.screen());
    ui_.Draw(width, height);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace quill::platform
