// Where the window opens again: the stored place read back after a restart, and fitted to the
// displays there are now.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/backend/desktop/WindowMemory.h"
#include "platform/services/Preferences.h"
#include "platform/services/TempDataFolder.h"

namespace quill::platform {
namespace {

// Compares side by side, so that a failure names the side that is off, with the few units of
// rounding that EXPECT_FLOAT_EQ allows.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

TEST(WindowMemory, RestoresTheStoredPlaceWhereItsTopEdgeIsStillOnADisplay) {
    const Rect left(0, 0, 1920, 1040);      // usable area, a task bar below
    const Rect right(1920, 0, 1280, 1024);  // a second display to its right
    const struct {
        const char* name;
        Rect stored;
        std::vector<Rect> displays;
        std::optional<Rect> want;
    } cases[] = {
        {"as it was", {100, 80, 1280, 720}, {left}, Rect(100, 80, 1280, 720)},
        {"on the second display", {2000, 50, 1000, 700}, {left, right}, Rect(2000, 50, 1000, 700)},
        {"second display unplugged", {2000, 50, 1000, 700}, {left}, std::nullopt},
        {"hanging off the right edge", {1500, 100, 800, 600}, {left}, Rect(1120, 100, 800, 600)},
        {"too tall for the display", {10, 10, 1600, 1200}, {left}, Rect(10, 0, 1600, 1040)},
        {"top edge above every display", {100, -400, 800, 600}, {left}, std::nullopt},
        {"only a sliver of the top on the display", {1900, 100, 800, 600}, {left}, std::nullopt},
        {"too small to play in", {200, 200, 100, 50}, {left}, Rect(200, 200, 480, 270)},
        {"no displays known", {100, 80, 1280, 720}, {}, std::nullopt},
        {"an empty display is skipped",
         {100, 80, 1280, 720},
         {Rect(0, 0, 0, 0), left},
         Rect(100, 80, 1280, 720)},
    };
    // A window over the right edge is moved, not cut: 1920 - 800 puts it at 1120. One that is too
    // tall is cut to 1040 and moved up to 0, and one that is too small grows to 480 x 270. At x
    // 1900 only 20 pixels of the top edge are on the display, too few to restore it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Rect> got = WindowMemory::Restore(c.stored, c.displays);
        // Ends the test if only one of the two has a value, so that both can be dereferenced
        // below.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) ExpectRect(*got, *c.want);
    }
}

class WindowMemoryStore : public TempDataFolder {};

TEST_F(WindowMemoryStore, ThePlaceAndFullScreenSurviveARestart) {
    Preferences::Reset();
    // With nothing stored yet there is no memory at all, which differs from a memory without
    // bounds, as read further down.
    EXPECT_FALSE(WindowMemory::Read().has_value());

    WindowMemory::Write({Rect(140, 60, 1366, 768), true});
    Preferences::Reset();  // the next start reads prefs.json again
    const auto read = WindowMemory::Read();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->fullScreen);
    ASSERT_TRUE(read->bounds.has_value());
    ExpectRect(*read->bounds, Rect(140, 60, 1366, 768));

    // Full screen from the first start on: nothing shown as a window yet, the state kept.
    Preferences::DeleteAll();
    // The earlier place was deleted first; otherwise its numbers could be read back here as the
    // bounds.
    WindowMemory::Write({std::nullopt, true});
    Preferences::Reset();
    const auto fullOnly = WindowMemory::Read();
    ASSERT_TRUE(fullOnly.has_value());
    EXPECT_TRUE(fullOnly->fullScreen);
    EXPECT_FALSE(fullOnly->bounds.has_value());
}

TEST_F(WindowMemoryStore, AStoredSizeThatIsNotASizeIsNone) {
    Preferences::Reset();
    // The keys are set directly to give a place with a valid corner but a width of zero and a
    // negative height.
    Preferences::SetInt("windowX", 10);
    Preferences::SetInt("windowY", 10);
    Preferences::SetInt("windowWidth", 0);
    Preferences::SetInt("windowHeight", -5);
    const auto read = WindowMemory::Read();
    // Bad numbers cost only the bounds: a memory is still returned, and full screen, which was not
    // stored, reads as false.
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->bounds.has_value());
    EXPECT_FALSE(read->fullScreen);
}

}  // namespace
}  // namespace quill::platform
