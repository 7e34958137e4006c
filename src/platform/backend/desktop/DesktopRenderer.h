// Draws one frame of the game into the screen buffers: every enabled camera in depth order
// with its background, its scene view and its effects, then the UI over all of them. Around
// the UI's focus area the world is drawn at a smaller size, stretched and dimmed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/FocusSplit.h"
#include "platform/backend/desktop/FrameBuffers.h"
#include "platform/backend/desktop/GlTexture.h"
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/PictureTable.h"
#include "platform/backend/desktop/PostEffects.h"
#include "platform/backend/desktop/SceneRenderer.h"
#include "platform/backend/desktop/SurroundPass.h"
#include "platform/backend/desktop/TextureCache.h"
#include "platform/backend/desktop/UiRenderer.h"

namespace quill::platform {

class Camera;
class FontLibrary;

class DesktopRenderer {
public:
    // The low quality level draws the dimmed world around a focus area at this fraction of the
    // area's own outside scale: about a third of its pixels fewer.
    static constexpr float kLowSurroundScale = 0.8f;

    explicit DesktopRenderer(FontLibrary& fonts);

    // Shaders and meshes, in the current GL context; false with the reason.
    bool Init(std::string* error);
    // The frame at the game's screen size; false (logged once) when no buffers can be made.
    bool DrawFrame(float deltaTime);
    // Finishes the GPU's work, for honest timings.
    static void Finish();

    // The world's buffers, at the game's screen size.
    const FrameBuffers& buffers() const { return buffers_; }
    // The size the picture is shown at (the window's part that it fills); none: the screen's.
    // A smaller screen than this is the resolution the game chose for its world: the world is
    // stretched to it and the UI drawn at it, sharp.
    void SetOutputSize(int width, int height);
    // The finished frame: the world's buffers, or the output-size ones when the two differ.
    const FrameBuffers& presented() const { return scaled_ ? shown_ : buffers_; }
    int drawCalls() const { return scene_.drawCalls() + ui_.drawCalls(); }
    // Content pictures are read again, as after the content changed on disk.
    void ForgetPictures();

private:
    void WarmOtherQuality(const Camera& camera, int quality);
    void DrawWorld(const Camera& camera, const FrameBuffers& buffers, GLuint target, int quality,
                   const PixelRect* scissor, const std::vector<PixelRect>& hidden,
                   SceneRenderer::Detail detail = SceneRenderer::Detail::full);
    // The world's picture stretched into the output buffers, which the UI then draws into;
    // false when there is no output of another size or its buffers cannot be made.
    bool StretchToOutput(int width, int height);
    // Cameras that draw into a UI image, each into buffers of its own at the image's size.
    void DrawIntoImages(const std::vector<Camera*>& cameras, int quality);
    void DrawSplit(const Camera& camera, GLuint target, GLuint flat, int quality,
                   const FocusSplit& split, Color tint, const std::vector<PixelRect>& covered);

    FontLibrary& fonts_;
    TextureCache textures_;
    GlyphAtlas atlas_;
    PictureTable pictures_;
    SceneRenderer scene_;
    PostEffects effects_;
    SurroundPass surround_;
    UiRenderer ui_;
    FrameBuffers buffers_;
    // The world around the focus area, drawn smaller.
    FrameBuffers outside_;
    // The frame at the output size, when it is not the screen's.
    FrameBuffers shown_;
    int outputWidth_ = 0, outputHeight_ = 0;
    bool scaled_ = false;
    bool shownFailed_ = false;
    struct ImageTarget {
        std::unique_ptr<FrameBuffers> buffers;
        GlTexture picture;
    };
    std::map<const Camera*, ImageTarget> imageTargets_;
    bool sizeFailed_ = false;
    bool outsideFailed_ = false;
};

}  // namespace quill::platform
