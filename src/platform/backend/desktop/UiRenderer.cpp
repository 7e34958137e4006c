/*
 * Draws the canvases' list of items over the framebuffer in list order, as batches of coloured
 * triangles. Each kind of item names its texture and clip and then adds triangles; a change of
 * either sends the collected batch to GL first, so the order on the screen stays that of the list.
 * Item geometry is in canvas pixels and is scaled to the target where the two sizes differ. Glyph
 * rectangles are kept per text between draws and rebuilt when something they depend on changes.
 * Init must succeed before the first draw.
 */
#include "platform/backend/desktop/UiRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop/FontLibrary.h"
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/ImageFill.h"
#include "platform/backend/desktop/PictureTable.h"
#include "platform/backend/desktop/TextureCache.h"
#include "platform/backend/desktop/UiCover.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace quill::platform {

namespace {

// Takes target pixels to clip space with y upwards: on a width of 800, x = 600 becomes 0.5. Depth
// is constant, as the order of drawing alone decides what is on top.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A clip is a rect in its own plane: its matrix takes screen pixels there. Variants are built
// for each number of clips and with or without a texture, so that an unclipped plain panel
// costs the software rasteriser neither a loop nor a texture fetch.
constexpr const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
#if TEXTURED
uniform sampler2D u_texture;
#endif
#if CLIPS > 0
uniform mat3 u_clipMatrix[CLIPS];
uniform vec4 u_clipRect[CLIPS];
#endif
void main() {
#if CLIPS > 0
    for (int i = 0; i < CLIPS; ++i) {
        vec2 local = (u_clipMatrix[i] * vec3(gl_FragCoord.xy, 1.0)).xy;
        if (local.x < u_clipRect[i].x || local.y < u_clipRect[i].y ||
            local.x >= u_clipRect[i].z || local.y >= u_clipRect[i].w)
            discard;
    }
#endif
#if TEXTURED
    o_color = texture(u_texture, v_uv) * v_color;
#else
    o_color = v_color;
#endif
}
)";

bool AxisAligned(const ScreenQuad& quad) {
    // Glyph corners are rounded to pixels only for such quads; in a turned one, rounding each
    // corner would bend the letters.
    return std::fabs(quad.axisX.y) < 1e-4f && std::fabs(quad.axisY.x) < 1e-4f;
}

int OverflowOf(const Text& text) {
    // Packs both modes into one number for the cache comparison; pairs stay distinct as long as
    // the vertical mode is 0 or 1.
    return static_cast<int>(text.horizontalOverflow) * 2 + static_cast<int>(text.verticalOverflow);
}

}  // namespace

UiRenderer::~UiRenderer() {
    if (!gl::glDeleteBuffers) return;
    if (vbo_) gl::glDeleteBuffers(1, &vbo_);
    if (vao_) gl::glDeleteVertexArrays(1, &vao_);
}

// Returns the variant for this many clips, compiled on first request. The count indexes a table,
// so it must stay within what Flush can collect.
UiRenderer::Program* UiRenderer::ProgramFor(bool textured, int clips, std::string* error) {
    Program& program = programs_[textured ? 1 : 0][clips];
    if (program.built) return program.shader ? &program : nullptr;
    // Set before compiling, so a variant that fails is not tried again: later calls return null
    // and leave `error` untouched.
    program.built = true;
    auto shader = std::make_unique<ShaderProgram>();
    // GLSL wants the version line before anything else but comments and white space, so the
    // defines are put between it and the body, which therefore has no version line of its own.
    const std::string fragment =
        fmt::format("#version 330 core\n#define TEXTURED {}\n#define CLIPS {}\n{}",
                    textured ? 1 : 0, clips, kFragmentShader);
    if (!shader->Build(fmt::format("ui ({} clips{})", clips, textured ? ", textured" : ""),
                       kVertexShader, fragment, error))
        return nullptr;
    program.screen = shader->Uniform("u_screen");
    program.texture = shader->Uniform("u_texture");
    // The name of a uniform array gives the location of its first element, from which Flush
    // uploads the whole array. Uniforms a variant lacks come out as -1.
    program.clipMatrix = shader->Uniform("u_clipMatrix");
    program.clipRect = shader->Uniform("u_clipRect");
    program.shader = std::move(shader);
    return &program;
}

bool UiRenderer::Init(std::string* error) {
    // The two unclipped variants are built now so that a driver refusing them fails Init; clipped
    // ones wait for the first batch that needs them.
    if (!ProgramFor(true, 0, error) || !ProgramFor(false, 0, error)) return false;
    gl::glGenVertexArrays(1, &vao_);
    gl::glBindVertexArray(vao_);
    gl::glGenBuffers(1, &vbo_);
    gl::glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::glEnableVertexAttribArray(0);
    gl::glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::glEnableVertexAttribArray(1);
    gl::glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl::glEnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    gl::glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl::glBindVertexArray(0);
    return true;
}

void UiRenderer::Draw(int width, int height) {
    Draw(width, height, width, height);
}

// Moves a quad from canvas pixels to target pixels by scaling its origin and axes. The rect stays
// in the quad's own units, so points in it need no change: with a scale of 0.5, an origin at (400,
// 200) goes to (200, 100) and the halved axes shrink the rest.
ScreenQuad UiRenderer::Onto(const ScreenQuad& quad) const {
    const auto scaled = [this](Vector2 v) { return Vector2{v.x * scale_.x, v.y * scale_.y}; };
    return {quad.rect, scaled(quad.origin), scaled(quad.axisX), scaled(quad.axisY)};
}

void UiRenderer::Draw(int width, int height, int targetWidth, int targetHeight) {
    ++frame_;
    drawCalls_ = 0;
    // Comes before the draw list and the clips are read, so that both belong to the current
    // layout.
    CanvasSystem::RebuildIfDirty();
    width_ = targetWidth;
    height_ = targetHeight;
    // Canvas 1600 × 900 on a target of 800 × 450 gives 0.5 both ways; an empty canvas size falls
    // back to 1 instead of dividing by zero.
    scale_ = {width > 0 ? static_cast<float>(targetWidth) / static_cast<float>(width) : 1.0f,
              height > 0 ? static_cast<float>(targetHeight) / static_cast<float>(height) : 1.0f};
    gl::glActiveTexture(GL_TEXTURE0);
    gl::glDisable(GL_DEPTH_TEST);
    gl::glDisable(GL_CULL_FACE);
    gl::glDepthMask(GL_FALSE);
    gl::glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::glBindVertexArray(vao_);
    gl::glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Makes the first Use take its texture and clip even if they equal the last ones of the
    // previous draw.
    open_ = false;
    for (const CanvasSystem::DrawItem& item : CanvasSystem::drawList()) {
        // Lines go first because they have their own check and alpha; DrawnColor looks only at
        // graphics.
        if (item.line) {
            DrawLine(item, *item.line);
            continue;
        }
        const std::optional<Color> drawn = UiCover::DrawnColor(item);
        // The threshold is about half of one step of eight-bit alpha, too faint to be seen.
        if (!drawn || drawn->a <= 0.002f) continue;
        const Graphic* graphic = item.graphic;
        if (const auto* text = dynamic_cast<const Text*>(graphic))
            DrawText(item, *text, *drawn);
        else if (const auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(item, *image, *drawn);
        else if (const auto* raw = dynamic_cast<const RawImage*>(graphic))
            DrawRawImage(item, *raw, *drawn);
    }
    // The last batch has no later change of state to send it.
    Flush();
    // The cache is keyed by the text's address, so entries not used in this draw go, and those of
    // destroyed texts do not pile up. A text that was hidden for a draw is built anew when it
    // returns.
    std::erase_if(texts_, [this](const auto& entry) { return entry.second.usedFrame != frame_; });
    // These entries hold for one draw and have to be set again before the next.
    cameraPictures_.clear();
    gl::glBindVertexArray(0);
    gl::glDisable(GL_BLEND);
    gl::glDepthMask(GL_TRUE);
}

std::vector<PixelRect> UiRenderer::Cover(int width, int height) {
    CanvasSystem::RebuildIfDirty();
    // The images judged as textured are those DrawImage finds a texture for, so one whose picture
    // cannot be read is drawn plain and may count as cover. Asking can load the picture, which
    // needs the GL context.
    return UiCover::Of(
        CanvasSystem::drawList(), CanvasSystem::clips(), width, height,
        [this](const Image& image) { return textures_.Get(image.sprite) != nullptr; });
}

void UiRenderer::Use(GLuint texture, int clip) {
    // Neighbouring items with the same texture and clip share a batch. Call this before adding
    // triangles, as they are drawn with whatever state is set when the batch is sent.
    if (open_ && texture == texture_ && clip == clip_) return;
    // The pending triangles belong to the old texture and clip, which Flush reads from the
    // members, so it has to run before they are replaced.
    Flush();
    texture_ = texture;
    clip_ = clip;
    open_ = true;
}

void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    const auto& clips = CanvasSystem::clips();
    float matrices[kMaxClips * 9] = {};
    float rects[kMaxClips * 4] = {};
    int count = 0;
    // Collects the clips from the innermost outwards; a pixel must lie in each collected one. The
    // count bounds the arrays and also picks the shader variant.
    for (int at = clip_; at >= 0 && at < static_cast<int>(clips.size()) && count < kMaxClips;
         at = clips[static_cast<std::size_t>(at)].parent) {
        const ScreenQuad quad = Onto(clips[static_cast<std::size_t>(at)].quad);
        const float det = quad.axisX.x * quad.axisY.y - quad.axisX.y * quad.axisY.x;
        // A plane squashed to a line has no inverse, so no matrix can be made for it.
        if (std::fabs(det) < 1e-12f) continue;
        // A quad maps (x, y) to origin + x·axisX + y·axisY, and this is the inverse. With axes (2,
        // 0) and (0, 2) and origin (100, 50), det is 4, a and d are 0.5 and the offsets are -50
        // and -25, so pixel (140, 90) comes back as (20, 20).
        const float a = quad.axisY.y / det, b = -quad.axisY.x / det;
        const float c = -quad.axisX.y / det, d = quad.axisX.x / det;
        // Column by column, as GL reads a matrix that is not to be transposed; the last column
        // holds the offset.
        const float column[9] = {a,
                                 c,
                                 0,
                                 b,
                                 d,
                                 0,
                                 -(a * quad.origin.x + b * quad.origin.y),
                                 -(c * quad.origin.x + d * quad.origin.y),
                                 1};
        std::copy(column, column + 9, matrices + count * 9);
        const Rect& r = quad.rect;
        // Sorted because the shader compares against a low and a high corner, and a rect of
        // negative size has them swapped.
        const float box[4] = {std::min(r.xMin(), r.xMax()), std::min(r.yMin(), r.yMax()),
                              std::max(r.xMin(), r.xMax()), std::max(r.yMin(), r.yMax())};
        std::copy(box, box + 4, rects + count * 4);
        ++count;
    }
    std::string error;
    // Texture 0 stands for none and selects the variant that does not sample.
    Program* program = ProgramFor(texture_ != 0, count, &error);
    if (!program) {
        // The message is filled only by the attempt that compiled, so a broken variant is logged
        // once and not at every batch.
        if (!error.empty()) Log::Info("Desktop: {}", error);
        // The triangles are dropped, or they would join the next batch under another texture and
        // clip.
        vertices_.clear();
        return;
    }
    program->shader->Use();
    gl::glUniform2f(program->screen, static_cast<float>(width_), static_cast<float>(height_));
    if (count > 0) {
        gl::glUniformMatrix3fv(program->clipMatrix, count, GL_FALSE, matrices);
        gl::glUniform4fv(program->clipRect, count, rects);
    }
    if (texture_ != 0) {
        gl::glUniform1i(program->texture, 0);
        gl::glBindTexture(GL_TEXTURE_2D, texture_);
    }
    // Fresh storage for each batch lets the driver keep the previous data for draws still under
    // way instead of waiting for them.
    gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
    gl::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void UiRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void UiRenderer::Quad(const ScreenQuad& on, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                      Color32 color, bool snap) {
    // Goes round the rectangle from `min` by way of the corner at low x and high y, so the two
    // triangles below share the diagonal from `min` to `max`.
    Vector2 corners[4] = {on.ToScreen(min), on.ToScreen({min.x, max.y}), on.ToScreen(max),
                          on.ToScreen({max.x, min.y})};
    if (snap) {
        // Glyph bitmaps land on whole pixels, so that they are not blurred by resampling.
        for (Vector2& corner : corners) corner = {std::round(corner.x), std::round(corner.y)};
    }
    const Vertex a{corners[0], uvMin, color}, b{corners[1], {uvMin.x, uvMax.y}, color},
        c{corners[2], uvMax, color}, d{corners[3], {uvMax.x, uvMin.y}, color};
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void UiRenderer::DrawImage(const CanvasSystem::DrawItem& item, const Image& image, Color color) {
    const GlTexture* texture = textures_.Get(image.sprite);
    const ScreenQuad on = Onto(item.quad);
    // Kept in the quad's own units, as ToScreen applies the target scale afterwards.
    Rect rect = item.quad.rect;
    // A height of zero would divide by zero in the aspect.
    if (image.preserveAspect && texture && texture->height() > 0)
        rect = ImageFill::FitAspect(
            rect, static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
    std::vector<ImageFill::Point> points;
    if (image.imageType == Image::Type::filled)
        points = ImageFill::Filled(
            rect, {image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount});
    else if (image.imageType == Image::Type::sliced && texture)
        points = ImageFill::Sliced(
            rect, image.border,
            {static_cast<float>(texture->width()), static_cast<float>(texture->height())},
            image.fillCenter);
    else
        points = ImageFill::Whole(rect);
    // A plain rectangle needs no texture at all.
    Use(texture ? texture->id() : 0, item.clip);
    const Color32 tint(color);
    // Three points make a triangle. Adding to the index rather than subtracting from the unsigned
    // size keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        const auto vertex = [&](const ImageFill::Point& p) {
            return Vertex{on.ToScreen(p.position), p.uv, tint};
        };
        Triangle(vertex(points[i]), vertex(points[i + 1]), vertex(points[i + 2]));
    }
}

void UiRenderer::DrawRawImage(const CanvasSystem::DrawItem& item, const RawImage& image,
                              Color color) {
    const Rect& uv = image.uvRect;
    // A picture set for this image for the current draw goes before the texture it names.
    if (auto drawn = cameraPictures_.find(&image); drawn != cameraPictures_.end()) {
        Use(drawn->second, item.clip);
        Quad(Onto(item.quad), item.quad.rect.min(), item.quad.rect.max(), uv.min(), uv.max(),
             Color32(color), false);
        return;
    }
    const GlTexture* texture = pictures_.Find(image.texture);
    // Unlike an Image, which falls back to plain colour, a raw image without its texture draws
    // nothing.
    if (!texture) return;
    Use(texture->id(), item.clip);
    Quad(Onto(item.quad), item.quad.rect.min(), item.quad.rect.max(), uv.min(), uv.max(),
         Color32(color), false);
}

// A ribbon through the points on the screen, mitred at the bends so that a stroke of many short
// segments shows no gaps; a stroke whose points all coincide is a square dot.
void UiRenderer::DrawLine(const CanvasSystem::DrawItem& item, const LineRenderer& line) {
    if (!line.isActiveAndEnabled() || line.positions.empty()) return;
    Color color = line.color;
    color.a *= item.alpha;
    if (color.a <= 0.002f) return;
    const Color32 tint(color);
    // The length of the quad's upward axis is the number of screen pixels per unit, which turns
    // the line's widths into pixels.
    const float scale = item.quad.axisY.magnitude();
    // A drawn stroke has a point a frame, a pixel or two apart: points closer on the screen than
    // twice the stroke's width add triangles (the software rasteriser's cost) and hardly any
    // shape, as a chord that short strays less than a pixel from a curve a finger draws.
    const float step = 2.0f * std::max({line.startWidth * scale, line.endWidth * scale, 2.0f});
    // Distances are compared squared, which spares a root per point. A stroke 3 pixels wide has a
    // step of 6, so of points 2 pixels apart in a straight row every third one stays.
    const float stepSquared = step * step;
    linePoints_.clear();
    const std::size_t last = line.positions.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vector3& p = line.positions[i];
        const Vector2 at = item.quad.ToScreen({p.x, p.y});
        if (linePoints_.empty()) {
            linePoints_.push_back(at);
            continue;
        }
        const float apart = (at - linePoints_.back()).sqrMagnitude();
        // The last point is kept even when it is near, so that the stroke ends where it was drawn,
        // unless it coincides with the one before: a segment without length has no direction for
        // the normal.
        if (apart >= stepSquared || (i == last && apart > 1e-6f)) linePoints_.push_back(at);
    }
    const std::size_t count = linePoints_.size();
    const auto widthAt = [&](std::size_t i) {
        // The width runs by the index of the kept points, not by length. With five points from
        // width 2 to 6 at scale 1, the second has t = 0.25, width 3 and so a half width of 1.5.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        return (line.startWidth + (line.endWidth - line.startWidth) * t) * scale * 0.5f;
    };
    Use(0, item.clip);
    if (count == 1) {
        // At least one pixel across, so that a thin dot does not vanish.
        const float half = std::max(widthAt(0), 0.5f);
        const Vector2 c = linePoints_.front();
        const Vertex a{c + Vector2(-half, -half), {}, tint}, b{c + Vector2(-half, half), {}, tint},
            d{c + Vector2(half, half), {}, tint}, e{c + Vector2(half, -half), {}, tint};
        Triangle(a, b, d);
        Triangle(a, d, e);
        return;
    }
    // The unit vector a quarter turn to the left of the segment from this point to the next, so
    // `from` must not be the last point.
    const auto normal = [&](std::size_t from) {
        const Vector2 d = (linePoints_[from + 1] - linePoints_[from]).normalized();
        return Vector2(-d.y, d.x);
    };
    Vector2 prevLeft, prevRight;
    for (std::size_t i = 0; i < count; ++i) {
        // The first and last points have one segment only and use its normal on both sides, which
        // cuts the ends off square.
        const Vector2 before = i > 0 ? normal(i - 1) : normal(0);
        const Vector2 after = i + 1 < count ? normal(i) : before;
        Vector2 miter = (before + after).normalized();
        // When the stroke doubles straight back, the two normals cancel out and leave no direction
        // between them.
        if (miter.sqrMagnitude() < 1e-6f) miter = after;
        // A sharp turn would throw the corner far out; past that the ribbon narrows there.
        const float along = std::max(Vector2::Dot(miter, after), 0.35f);
        // Dividing by the cosine between the miter and the normal keeps the ribbon's width through
        // a bend: at a right angle it is 0.707, so a half width of 2 reaches 2.83 out to the
        // corner. The limit of 0.35 caps this at about 2.86 half widths.
        const Vector2 offset = miter * (widthAt(i) / along);
        const Vector2 left = linePoints_[i] + offset, right = linePoints_[i] - offset;
        if (i > 0) {
            // Each piece starts from the very corners the previous one ended with, which leaves no
            // gap between them.
            const Vertex a{prevLeft, {}, tint}, b{left, {}, tint}, c{right, {}, tint},
                d{prevRight, {}, tint};
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
        prevLeft = left;
        prevRight = right;
    }
}

// Returns the text's rectangles, from the cache when possible. The reference points into the cache
// and holds until the entry is dropped at the end of a draw in which the text is not used.
const std::vector<TextGeometry::Quad>& UiRenderer::Glyphs(const CanvasSystem::DrawItem& item,
                                                          const Text& text) {
    // Measured on the target, so glyphs are rasterised at the resolution they are drawn in, and a
    // change of target size rebuilds them.
    const float scale = Onto(item.quad).axisY.magnitude();
    CachedText& cached = texts_[&text];
    const Rect& rect = item.quad.rect;
    const float textScale = text.TextScale();
    // Compares what the rectangles are built from. The text's own colour is absent because it is
    // applied at drawing time, so a fade rebuilds nothing. An entry just created has a used frame
    // of 0 and never matches.
    const bool same = cached.text == text.text && cached.fontSize == text.fontSize &&
                      cached.textScale == textScale &&
                      cached.fontStyle == static_cast<int>(text.fontStyle) &&
                      cached.alignment == static_cast<int>(text.alignment) &&
                      cached.overflow == OverflowOf(text) && cached.richText == text.richText &&
                      cached.lineSpacing == text.lineSpacing && cached.width == rect.width &&
                      cached.height == rect.height && cached.scale == scale &&
                      cached.atlasGeneration == atlas_.generation() && cached.usedFrame > 0;
    // Stamped only after the comparison, which needs the old value, and before the early return,
    // so that a reused entry survives the clean-up in Draw.
    cached.usedFrame = frame_;
    if (same) return cached.quads;
    cached.text = text.text;
    cached.fontSize = text.fontSize;
    cached.textScale = textScale;
    cached.fontStyle = static_cast<int>(text.fontStyle);
    cached.alignment = static_cast<int>(text.alignment);
    cached.overflow = OverflowOf(text);
    cached.richText = text.richText;
    cached.lineSpacing = text.lineSpacing;
    cached.width = rect.width;
    cached.height = rect.height;
    cached.scale = scale;
    // Taken before Build asks the atlas for glyphs: should that change the generation, the next
    // draw sees a difference and builds again.
    cached.atlasGeneration = atlas_.generation();
    TextGeometry::Style style;
    style.alignment = text.alignment;
    style.truncate = text.verticalOverflow == Text::VerticalWrapMode::truncate;
    style.bold =
        text.fontStyle == Text::FontStyle::bold || text.fontStyle == Text::FontStyle::boldAndItalic;
    style.italic = text.fontStyle == Text::FontStyle::italic ||
                   text.fontStyle == Text::FontStyle::boldAndItalic;
    const std::vector<TextRun> runs = text.Runs();
    cached.quads =
        TextGeometry::Build(runs, text.Layout(rect.width), style, rect, scale, atlas_, fonts_);
    return cached.quads;
}

void UiRenderer::DrawText(const CanvasSystem::DrawItem& item, const Text& text, Color color) {
    if (text.text.empty() || !fonts_.isOpen()) return;
    const ScreenQuad on = Onto(item.quad);
    // Decided on the scaled quad, since the rounding happens in target pixels.
    const bool snap = AxisAligned(on);
    for (const TextGeometry::Quad& quad : Glyphs(item, text)) {
        GLuint texture = 0;
        if (quad.page >= 0) {
            texture = atlas_.page(quad.page).id();
        } else {
            const GlTexture* sprite = textures_.Get(TextureCache::InlineSprite(quad.sprite));
            // A sprite without a picture becomes a square in the quad's colour. The white texture
            // is needed because 0 would mean untextured, while white goes through the same path as
            // a real sprite.
            texture = (sprite ? *sprite : textures_.White()).id();
        }
        Use(texture, item.clip);
        // Only glyphs are snapped to pixels; inline sprites are resampled to their square anyway.
        Quad(on, quad.min, quad.max, quad.uvMin, quad.uvMax,
             Color32(TextGeometry::ColorOf(quad, color)), snap && quad.page >= 0);
    }
}

}  // namespace quill::platform
