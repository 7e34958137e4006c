// Draws the canvases' list of graphics over the screen, back to front: images (plain, sprite,
// filled), raw pictures (video, camera feed) and rich text, each clipped by the masks above it
// and faded by its canvas groups. Quads that share a texture and a clip go in one draw.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/FocusSplit.h"
#include "platform/backend/desktop/GlFunctions.h"
#include "platform/backend/desktop/ShaderProgram.h"
#include "platform/backend/desktop/TextGeometry.h"
#include "platform/math/Color32.h"
#include "platform/ui/CanvasSystem.h"

namespace quill::platform {

class FontLibrary;
class GlyphAtlas;
class Image;
class LineRenderer;
class PictureTable;
class RawImage;
class Text;
class TextureCache;

class UiRenderer {
public:
    static constexpr int kMaxClips = 4;

    UiRenderer(TextureCache& textures, GlyphAtlas& atlas, FontLibrary& fonts,
               PictureTable& pictures)
        : textures_(textures), atlas_(atlas), fonts_(fonts), pictures_(pictures) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string* error);
    // Over what the bound framebuffer of `width` × `height` screen pixels holds.
    void Draw(int width, int height);
    // The UI laid out on a `width` × `height` screen, drawn into a bound framebuffer of
    // `targetWidth` × `targetHeight`: text is set at the target's size, so it stays sharp.
    void Draw(int width, int height, int targetWidth, int targetHeight);

    // The whole pixels of a `width` × `height` screen that the next Draw paints over opaquely.
    std::vector<PixelRect> Cover(int width, int height);

    int drawCalls() const { return drawCalls_; }

    // What a camera drew for `image` this frame; the image shows it in place of its handle's
    // picture until the next Draw.
    void ShowCamera(const RawImage* image, GLuint texture) { cameraPictures_[image] = texture; }

private:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color32 color;
    };
    // The glyphs of a text as last laid out, kept while nothing that shapes them changes.
    struct CachedText {
        std::string text;
        int fontSize = 0, fontStyle = 0, alignment = 0, overflow = 0;
        float textScale = 1.0f;
        bool richText = true;
        float lineSpacing = 0.0f, width = 0.0f, height = 0.0f, scale = 0.0f;
        int atlasGeneration = 0;
        int usedFrame = 0;
        std::vector<TextGeometry::Quad> quads;
    };

    void DrawImage(const CanvasSystem::DrawItem& item, const Image& image, Color color);
    void DrawRawImage(const CanvasSystem::DrawItem& item, const RawImage& image, Color color);
    void DrawText(const CanvasSystem::DrawItem& item, const Text& text, Color color);
    void DrawLine(const CanvasSystem::DrawItem& item, const LineRenderer& line);
    const std::vector<TextGeometry::Quad>& Glyphs(const CanvasSystem::DrawItem& item,
                                                  const Text& text);
    void Use(GLuint texture, int clip);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Quad(const ScreenQuad& on, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
              Color32 color, bool snap);
    struct Program {
        bool built = false;
        std::unique_ptr<ShaderProgram> shader;
        GLint screen = -1, texture = -1, clipMatrix = -1, clipRect = -1;
    };
    // Built on first use; null when the driver refuses it.
    Program* ProgramFor(bool textured, int clips, std::string* error);
    void Flush();

    TextureCache& textures_;
    GlyphAtlas& atlas_;
    FontLibrary& fonts_;
    PictureTable& pictures_;
    Program programs_[2][kMaxClips + 1];
    // The quad of a screen-pixel item in the target's pixels.
    ScreenQuad Onto(const ScreenQuad& quad) const;

    int width_ = 0, height_ = 0;
    Vector2 scale_{1.0f, 1.0f};
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Vector2> linePoints_;
    GLuint texture_ = 0;
    int clip_ = -1;
    bool open_ = false;
    std::unordered_map<const Text*, CachedText> texts_;
    std::unordered_map<const RawImage*, GLuint> cameraPictures_;
    int frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace quill::platform
