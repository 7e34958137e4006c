/*
 * Fixes the edge rules of an axis-aligned rectangle held as a corner and a size: which edges
 * belong to it, what a negative size means, and how the derived edges and centre follow. Points
 * and other rectangles are tested right at, just inside and just outside the borders.
 */
#include <gtest/gtest.h>

#include "platform/math/MathTestSupport.h"
#include "platform/math/Rect.h"

using namespace quill::platform;

// Minimum edges count as inside and maximum edges as outside, so two rectangles side by side never
// both claim a point on their shared edge.
TEST(Rect, ContainsItsMinEdgesButNotItsMaxEdges) {
    const Rect rect(0, 0, 10, 5);
    const std::pair<Vector2, bool> cases[] = {
        {{0, 0}, true},        {{5, 2.5f}, true},     {{9.999f, 4.999f}, true},
        {{10, 0}, false},      {{0, 5}, false},       {{10, 5}, false},
        {{-0.001f, 0}, false}, {{0, -0.001f}, false}, {{9.999f, 5}, false}};
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(rect.Contains(point), inside) << testing::PrintToString(point);
    }
    // Depth plays no part in the test for a 3D point.
    EXPECT_TRUE(rect.Contains(Vector3(1, 1, -50)));
}

TEST(Rect, NegativeSizesNeedAllowInverse) {
    // Spans x from 10 down to 0 and y from 5 down to 0. Without the flag no x can be both at least
    // 10 and below 0.
    const Rect flipped(10, 5, -10, -5);
    EXPECT_FALSE(flipped.Contains(Vector2(5, 2.5f)));
    EXPECT_TRUE(flipped.Contains(Vector2(5, 2.5f), true));
    // With the flag the edges are put in order first: (0, 0) becomes the inclusive corner and (10,
    // 5) the exclusive one.
    EXPECT_TRUE(flipped.Contains(Vector2(0, 0), true));
    EXPECT_FALSE(flipped.Contains(Vector2(10, 5), true));
    EXPECT_FALSE(Rect(0, 0, 10, 5).Overlaps(flipped));
    EXPECT_TRUE(Rect(0, 0, 10, 5).Overlaps(flipped, true));
}

TEST(Rect, OverlapsOnlyWhenAreasShareMoreThanAnEdge) {
    const Rect rect(0, 0, 10, 10);
    EXPECT_FALSE(rect.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(rect.Overlaps(Rect(0, -5, 5, 5)));
    EXPECT_TRUE(rect.Overlaps(Rect(9.9f, 0, 5, 5)));
    EXPECT_TRUE(rect.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(rect));
    EXPECT_FALSE(rect.Overlaps(Rect(20, 20, 1, 1)));
}

TEST(Rect, DerivesEdgesFromCornerAndSize) {
    Rect rect = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(rect, Rect(1, 2, 3, 4));
    EXPECT_EQ(rect, Rect(Vector2(1, 2), Vector2(3, 4)));
    EXPECT_NE(rect, Rect(1, 2, 3, 4.5f));
    EXPECT_EQ(rect.xMax(), 4.0f);
    EXPECT_EQ(rect.yMax(), 6.0f);
    EXPECT_EQ(rect.center(), Vector2(2.5f, 4));
    EXPECT_EQ(rect.size(), Vector2(3, 4));
    EXPECT_EQ(rect.position(), Vector2(1, 2));
    EXPECT_EQ(rect.max(), Vector2(4, 6));
}
