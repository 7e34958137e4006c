// The camera effects: a cheap ambient occlusion from depth at a quarter of the screen's size
// (on the default quality level only), which the scene's surfaces darken themselves by, and
// the analog glitch as one full-screen pass from the scene buffer to the screen.
#pragma once

#include <string>

#include "platform/backend/desktop/ShaderProgram.h"

namespace quill::platform {

class AmbientOcclusion;
class AnalogGlitch;
class Camera;
class FrameBuffers;

class PostEffects {
public:
    PostEffects() = default;
    ~PostEffects();
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    bool Init(std::string* error);
    // The effects of `camera` that this quality level draws; null for none.
    static AmbientOcclusion* OcclusionOf(const Camera& camera, int qualityLevel);
    static AnalogGlitch* GlitchOf(const Camera& camera);
    // Moves the glitch's vertical roll on by a frame of `deltaTime`.
    void Advance(const AnalogGlitch* glitch, float deltaTime);

    // The occlusion of the depth the camera left, into the quarter-size buffer; the viewport is
    // the screen's again afterwards.
    void Occlusion(const FrameBuffers& buffers, const Camera& camera,
                   const AmbientOcclusion& occlusion);
    // From the scene buffer to the screen through the glitch.
    void Glitch(const FrameBuffers& buffers, const AnalogGlitch& glitch, float time);

private:
    void FullScreen();

    ShaderProgram occlusion_, orthoOcclusion_, glitch_;
    GLuint vao_ = 0;
    float jumpTime_ = 0.0f;
};

}  // namespace quill::platform
