// The desktop backend's geometry that needs no GPU: the unit primitives, the shapes of filled
// and sliced images, how the game's screen sits in the window, how the window sits on the
// display and how the world is split around the UI's focus area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backend/desktop/FocusSplit.h"
#include "platform/backend/desktop/ImageFill.h"
#include "platform/backend/desktop/PrimitiveMesh.h"
#include "platform/backend/desktop/ViewportFit.h"
#include "platform/backend/desktop/WindowPlacement.h"

namespace quill::platform {
namespace {

constexpr float kPi = 3.14159265f;

float MeshArea(const PrimitiveMesh& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]].position;
        const Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += Vector3::Cross(b - a, c - a).magnitude() * 0.5f;
    }
    return area;
}

TEST(PrimitiveMesh, HasTheSizeAndSurfaceOfEachPrimitive) {
    // Curved surfaces are made of 32 segments, a little inside the true surface.
    const struct {
        PrimitiveType type;
        float area;
    } cases[] = {{PrimitiveType::cube, 6.0f},
                 {PrimitiveType::sphere, kPi},
                 {PrimitiveType::plane, 100.0f},
                 {PrimitiveType::quad, 1.0f},
                 {PrimitiveType::cylinder, 2.5f * kPi},
                 {PrimitiveType::capsule, 2.0f * kPi}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const PrimitiveMesh mesh = PrimitiveMesh::Build(c.type);
        Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
        for (const SceneVertex& v : mesh.vertices) {
            low = Vector3::Min(low, v.position);
            high = Vector3::Max(high, v.position);
        }
        const Vector3 size = MeshRenderer::SizeOf(c.type);
        EXPECT_NEAR(high.x - low.x, size.x, 1e-3f);
        EXPECT_NEAR(high.y - low.y, size.y, 1e-3f);
        EXPECT_NEAR(high.z - low.z, size.z, 1e-3f);
        EXPECT_NEAR((high + low).magnitude(), 0.0f, 1e-3f) << "centred on the object";
        EXPECT_NEAR(MeshArea(mesh), c.area, c.area * 0.02f);
    }
}

TEST(PrimitiveMesh, TrianglesTurnClockwiseTowardsTheirFrontSide) {
    for (int type = 0; type <= static_cast<int>(PrimitiveType::capsule); ++type) {
        SCOPED_TRACE(type);
        const PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveType>(type));
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const SceneVertex& a = mesh.vertices[mesh.indices[i]];
            const SceneVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const SceneVertex& c = mesh.vertices[mesh.indices[i + 2]];
            // In a left-handed space this cross product points out of a face that is clockwise
            // when seen from outside.
            const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
            for (const SceneVertex* v : {&a, &b, &c}) {
                ASSERT_GT(Vector3::Dot(face, v->normal), 0.0f) << "triangle " << i / 3;
                ASSERT_NEAR(v->normal.magnitude(), 1.0f, 1e-4f);
            }
        }
    }
}

TEST(PrimitiveMesh, FlatPrimitivesFaceUpAndTowardsAViewerLookingAlongZ) {
    for (const SceneVertex& v : PrimitiveMesh::Build(PrimitiveType::plane).vertices)
        EXPECT_EQ(v.normal, Vector3::up);
    for (const SceneVertex& v : PrimitiveMesh::Build(PrimitiveType::quad).vertices)
        EXPECT_EQ(v.normal, Vector3::back);
    for (PrimitiveType closed : {PrimitiveType::cube, PrimitiveType::sphere,
                                 PrimitiveType::cylinder, PrimitiveType::capsule}) {
        for (const SceneVertex& v : PrimitiveMesh::Build(closed).vertices)
            EXPECT_GE(Vector3::Dot(v.normal, v.position), 0.0f) << "normals point outwards";
    }
}

float FillArea(const std::vector<ImageFill::Point>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        const Vector2 a = points[i].position, b = points[i + 1].position,
                      c = points[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Every point of the fill lies where `inside` says, with texture coordinates that follow it.
template <class Predicate>
void ExpectAll(const std::vector<ImageFill::Point>& points, const Rect& rect, Predicate inside) {
    for (const ImageFill::Point& p : points) {
        EXPECT_TRUE(inside(p.position)) << p.position.x << ", " << p.position.y;
        EXPECT_NEAR(p.uv.x, (p.position.x - rect.x) / rect.width, 1e-4f);
        EXPECT_NEAR(p.uv.y, (p.position.y - rect.y) / rect.height, 1e-4f);
    }
}

TEST(ImageFill, CoversTheShareOfTheRectThatTheAmountSays) {
    using Method = Image::FillMethod;
    const Rect rect{-50, -50, 100, 100};
    const struct {
        Method method;
        int origin;
        bool clockwise;
        float amount, share;
    } cases[] = {
        {Method::horizontal, 0, true, 0.25f, 0.25f}, {Method::horizontal, 1, true, 0.6f, 0.6f},
        {Method::vertical, 0, true, 0.4f, 0.4f},     {Method::radial360, 0, true, 0.25f, 0.25f},
        {Method::radial360, 2, false, 0.5f, 0.5f},   {Method::radial360, 3, true, 0.75f, 0.75f},
        {Method::radial360, 1, true, 1.0f, 1.0f},    {Method::radial180, 0, true, 0.5f, 0.5f},
        {Method::radial90, 0, true, 0.5f, 0.5f},     {Method::radial90, 2, false, 1.0f, 1.0f},
        {Method::horizontal, 0, true, 1.7f, 1.0f},   {Method::radial360, 0, true, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        const auto points = ImageFill::Filled(rect, {c.method, c.origin, c.clockwise, c.amount});
        EXPECT_NEAR(FillArea(points), c.share * 100.0f * 100.0f, 1.0f);
        ExpectAll(points, rect, [&](Vector2 p) {
            return p.x >= rect.xMin() - 1e-3f && p.x <= rect.xMax() + 1e-3f &&
                   p.y >= rect.yMin() - 1e-3f && p.y <= rect.yMax() + 1e-3f;
        });
    }
}

TEST(ImageFill, StartsFromItsOriginInItsDirection) {
    using Method = Image::FillMethod;
    const Rect rect{0, 0, 100, 100};
    // A quarter of a radial fill from the bottom: clockwise it turns to the left first.
    ExpectAll(ImageFill::Filled(rect, {Method::radial360, 0, true, 0.25f}), rect,
              [](Vector2 p) { return p.x <= 50.0f + 1e-3f && p.y <= 50.0f + 1e-3f; });
    ExpectAll(ImageFill::Filled(rect, {Method::radial360, 0, false, 0.25f}), rect,
              [](Vector2 p) { return p.x >= 50.0f - 1e-3f && p.y <= 50.0f + 1e-3f; });
    // From the right edge the horizontal fill grows leftwards.
    ExpectAll(ImageFill::Filled(rect, {Method::horizontal, 1, true, 0.3f}), rect,
              [](Vector2 p) { return p.x >= 70.0f - 1e-3f; });
    // Half a quarter turn about the bottom-left corner, clockwise from its upward edge.
    ExpectAll(ImageFill::Filled(rect, {Method::radial90, 0, true, 0.5f}), rect,
              [](Vector2 p) { return p.y >= p.x - 1e-3f; });
}

TEST(ImageFill, PreservedAspectIsCentredInTheRect) {
    EXPECT_EQ(ImageFill::FitAspect({0, 0, 200, 100}, 1.0f), Rect(50, 0, 100, 100));
    EXPECT_EQ(ImageFill::FitAspect({0, 0, 100, 200}, 2.0f), Rect(0, 75, 100, 50));
    EXPECT_EQ(ImageFill::FitAspect({0, 0, 100, 200}, 0.0f), Rect(0, 0, 100, 200));
}

TEST(ImageFill, SlicedKeepsItsCornersAndStretchesTheRest) {
    // A 100 x 80 picture with a border of 10 left, 20 right, 5 below and 15 above, in a rect
    // twice its size: the corners keep their size and their texels.
    const Rect rect{0, 0, 200, 160};
    const RectOffset border{10, 20, 15, 5};
    const auto points = ImageFill::Sliced(rect, border, {100, 80}, true);
    ASSERT_EQ(points.size(), 9u * 6u);
    EXPECT_NEAR(FillArea(points), 200.0f * 160.0f, 1e-2f);
    const struct {
        Vector2 position, uv;
    } seams[] = {{{10, 5}, {0.1f, 5.0f / 80}},
                 {{180, 145}, {0.8f, 65.0f / 80}},
                 {{10, 145}, {0.1f, 65.0f / 80}},
                 {{200, 160}, {1, 1}}};
    for (const auto& seam : seams) {
        const auto at = std::find_if(points.begin(), points.end(), [&](const auto& p) {
            return std::fabs(p.position.x - seam.position.x) < 1e-3f &&
                   std::fabs(p.position.y - seam.position.y) < 1e-3f;
        });
        ASSERT_NE(at, points.end()) << seam.position.x << ", " << seam.position.y;
        EXPECT_NEAR(at->uv.x, seam.uv.x, 1e-5f);
        EXPECT_NEAR(at->uv.y, seam.uv.y, 1e-5f);
    }
    // Without its centre only the border is drawn.
    const auto ring = ImageFill::Sliced(rect, border, {100, 80}, false);
    EXPECT_EQ(ring.size(), 8u * 6u);
    EXPECT_NEAR(FillArea(ring), 200.0f * 160.0f - 170.0f * 140.0f, 1e-2f);
}

TEST(ImageFill, SlicedBordersShrinkToARectTooSmallForThem) {
    // Borders of 30 + 30 in a rect 40 wide: both shrink to 20, and no centre column is left.
    const auto points = ImageFill::Sliced({0, 0, 40, 100}, {30, 30, 10, 10}, {64, 64}, true);
    EXPECT_NEAR(FillArea(points), 40.0f * 100.0f, 1e-2f);
    for (const auto& p : points) EXPECT_TRUE(p.position.x == 0 || p.position.x == 20 ||
                                             p.position.x == 40) << p.position.x;
    // Borders larger than the picture are cut to it; without a picture the image is whole.
    EXPECT_NEAR(FillArea(ImageFill::Sliced({0, 0, 50, 50}, {90, 90, 0, 0}, {64, 64}, false)),
                50.0f * 50.0f, 1e-2f);
    EXPECT_EQ(ImageFill::Sliced({0, 0, 50, 50}, {8, 8, 8, 8}, {0, 0}, false).size(), 6u);
}

TEST(FocusSplit, DrawsTheWholePixelsOfTheAreaSharpAndHidesThemInTheSmallerPicture) {
    // The phone's outline on a 1280 x 720 screen, its top and bottom edges between pixels.
    const FocusSplit split = FocusSplit::Of({460, 26.67f, 360, 666.67f}, 0.5f, 1280, 720);
    ASSERT_TRUE(split.on);
    EXPECT_EQ(split.outsideWidth, 640);
    EXPECT_EQ(split.outsideHeight, 360);
    const PixelRect inside = split.inside;
    EXPECT_EQ(inside.x, 460);
    EXPECT_EQ(inside.y, 27);
    EXPECT_EQ(inside.x + inside.width, 820);
    EXPECT_EQ(inside.y + inside.height, 693);
    // Two texels inside the area's half-size edges stay drawn for the stretching to read.
    const PixelRect hidden = split.hidden;
    EXPECT_EQ(hidden.x, 232);
    EXPECT_EQ(hidden.y, 16);
    EXPECT_EQ(hidden.x + hidden.width, 408);
    EXPECT_EQ(hidden.y + hidden.height, 344);
}

TEST(FocusSplit, IsOffOrEmptyWhereTheAreaLeavesNothingToSplit) {
    const struct {
        const char* what;
        Rect bounds;
        float scale;
        bool on, inside, hidden;
    } cases[] = {
        {"the area covers the screen", {-10, -10, 1300, 740}, 0.5f, false, false, false},
        {"no scale", {100, 100, 200, 200}, 0.0f, false, false, false},
        {"a scale above one", {100, 100, 200, 200}, 1.5f, false, false, false},
        {"off the screen", {2000, 100, 200, 200}, 0.5f, true, false, false},
        {"thinner than a pixel", {100.2f, 100, 0.6f, 200}, 0.5f, true, false, false},
        {"too small to hide anything", {100, 100, 6, 6}, 0.5f, true, true, false},
        {"full size, only dimmed", {100, 100, 200, 200}, 1.0f, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FocusSplit split = FocusSplit::Of(c.bounds, c.scale, 1280, 720);
        EXPECT_EQ(split.on, c.on);
        EXPECT_EQ(!split.inside.empty(), c.inside);
        EXPECT_EQ(!split.hidden.empty(), c.hidden);
    }
}

TEST(ViewportFit, ScalesTheScreenIntoTheWindowWithBars) {
    const struct {
        Vector2 screen, window;
        Rect box;
    } cases[] = {{{1920, 1080}, {1600, 900}, {0, 0, 1600, 900}},
                 {{1280, 720}, {1600, 1200}, {0, 150, 1600, 900}},
                 {{1080, 1920}, {1600, 900}, {546.875f, 0, 506.25f, 900}},
                 {{640, 360}, {1280, 720}, {0, 0, 1280, 720}}};
    for (const auto& c : cases) {
        const Rect box = ViewportFit::Letterbox(c.screen, c.window);
        EXPECT_NEAR(box.x, c.box.x, 1e-3f);
        EXPECT_NEAR(box.y, c.box.y, 1e-3f);
        EXPECT_NEAR(box.width, c.box.width, 1e-3f);
        EXPECT_NEAR(box.height, c.box.height, 1e-3f);
    }
}

TEST(ViewportFit, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    const Vector2 window{1600, 1200}, screen{1280, 720};
    // The picture fills the width, with 150 points of bar above and below.
    EXPECT_EQ(ViewportFit::ToScreen({0, 150}, window, screen), Vector2(0, 720));
    EXPECT_EQ(ViewportFit::ToScreen({800, 600}, window, screen), Vector2(640, 360));
    EXPECT_EQ(ViewportFit::ToScreen({1600, 1050}, window, screen), Vector2(1280, 0));
    EXPECT_LT(ViewportFit::ToScreen({800, 1100}, window, screen).y, 0.0f);
}

TEST(WindowPlacement, OpensWholeOnTheDisplayShrunkToFitKeepingItsShape) {
    struct Case {
        const char* label;
        Vector2 requested;
        Rect usable;
        WindowPlacement::Frame frame;
        Rect window;
    };
    // Room to spare; a smaller display of the same shape; a squarer one; beside a task bar on
    // the left; with the window manager's title bar and borders; on a second display.
    const Case cases[] = {
        {"room to spare", {1600, 900}, {0, 0, 1920, 1040}, {}, {160, 70, 1600, 900}},
        {"same shape", {1600, 900}, {0, 0, 1280, 720}, {}, {0, 0, 1280, 720}},
        {"squarer", {1600, 900}, {0, 0, 1024, 768}, {}, {0, 96, 1024, 576}},
        {"task bar", {1600, 900}, {64, 0, 1216, 720}, {}, {64, 18, 1216, 684}},
        {"frame", {1600, 900}, {0, 27, 1366, 741}, {4, 30, 4, 4}, {55, 57, 1256, 707}},
        {"second display", {800, 600}, {1920, 0, 1280, 1024}, {}, {2160, 212, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<Rect> window = WindowPlacement::Place(c.requested, c.usable, c.frame);
        ASSERT_TRUE(window);
        EXPECT_EQ(*window, c.window);
        EXPECT_NEAR(window->width / window->height, c.requested.x / c.requested.y, 0.01f);
        EXPECT_GE(window->xMin() - c.frame.left, c.usable.xMin());
        EXPECT_GE(window->yMin() - c.frame.top, c.usable.yMin());
        EXPECT_LE(window->xMax() + c.frame.right, c.usable.xMax());
        EXPECT_LE(window->yMax() + c.frame.bottom, c.usable.yMax());
    }
}

TEST(WindowPlacement, LeavesTheChoiceToTheSystemWithoutRoomOrSize) {
    EXPECT_FALSE(WindowPlacement::Place({1600, 900}, {0, 0, 0, 0}, {}));
    EXPECT_FALSE(WindowPlacement::Place({1600, 900}, {0, 0, 40, 20}, {30, 30, 30, 30}));
    EXPECT_FALSE(WindowPlacement::Place({0, 900}, {0, 0, 1920, 1080}, {}));
}

}  // namespace
}  // namespace quill::platform
