/*
 * Plays a player's pointer on a bookcase scene and checks what the shelf does with each press,
 * drag and drop. Fresh() loads the scene, zooms in and notes where the five books appear on
 * screen; it runs before each test and again wherever a case needs an untouched shelf. Move()
 * turns a distance in the world into ten pointer steps, and the tests then read the shelf's book
 * list, its held book, the sounds, the raised messages and the books' local positions. The list
 * changes at the moment of the drop while the slides take time, so the Wait() calls between drags
 * matter.
 */
#include <map>
#include <string>
#include <vector>

#include "PuzzleTestSupport.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/Bookcase.h"

namespace quill::testing {

using namespace platform;

namespace {
const std::string kBooks = "/Bookcase/Books/";
}  // namespace

class BookcaseTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Fresh();
    }
    // The order matters: the screen positions are taken from the newly loaded scene after zooming
    // in. Keeping them in `rest` lets a test aim at a book's place later, when the camera is off.
    void Fresh() {
        Reload("bookcase.json");
        Zoom();
        for (char book : std::string("ABCDE")) rest[book] = ScreenOf(kBooks + "Book " + book);
    }
    // Where each book stands on the screen on the shelf, found while the camera is on.
    std::map<char, Vector2> rest;
    Bookcase* shelf() { return Find("/Bookcase")->GetComponent<Bookcase>(); }
    Transform* Book(const std::string& name) { return Find(kBooks + "Book " + name)->transform(); }
    // Reads the shelf's list, not the positions of the books: the last character of each object's
    // name, or '?' for an empty entry.
    std::string Order() {
        std::string order;
        for (const auto& book : shelf()->books)
            order += book ? book->gameObject()->name.back() : '?';
        return order;
    }
    // Presses on the book and moves the pointer so that the book moves by `world` (a screen
    // width is one unit across, a screen height 1.5 up), then lets go unless told to hold.
    void Move(Vector2 at, Vector3 world, bool letGo = true) {
        // A move of 0.2 across is a fifth of the screen width, and 0.5 up is 0.5 / 1.5, a third of
        // its height. `world.z` is not used.
        const Vector2 by{world.x * static_cast<float>(Screen::width()),
                         world.y / 1.5f * static_cast<float>(Screen::height())};
        Pointer(at, true);
        // The tenth step already reaches the full distance, so the release below happens where the
        // pointer was last held.
        for (int i = 1; i <= 10; ++i) Pointer(at + by * (static_cast<float>(i) / 10.0f));
        if (letGo) Pointer(at + by, false);
    }
    // Looks the book up where it stands now, so it also works after a swap; `rest` keeps the
    // places from the start.
    void Move(char book, Vector3 world, bool letGo = true) {
        Move(ScreenOf(kBooks + "Book " + std::string(1, book)), world, letGo);
    }
};

TEST_F(BookcaseTest, TheBooksAreTheChildrenOfBooksThatHaveABox) {
    EXPECT_EQ(Order(), "ABCDE");
    EXPECT_TRUE(Logged("/Bookcase/Books/Book F: book without a BoxCollider"));
}

// Where a dragged book is let go decides what happens to it; the list changes only on a swap.
TEST_F(BookcaseTest, ABookLetGoGoesBackSwapsOrStaysByWhatLiesBehindIt) {
    struct Case {
        const char* what;
        char book;
        Vector3 by;
        std::string order;
        Vector3 after;  // the book's local position 0.6 s later
    };
    // Books stand 0.1 apart with C at x = 0, so A starts at -0.2 and E at 0.2. Moving A by 0.2
    // lands it on C, and the two trade places. A book that is left where it was dropped keeps the
    // z of -0.15 it had while dragged.
    const Case cases[] = {
        {"over nothing: back in 0.3 s", 'A', {0, 0.5f, 0}, "ABCDE", {-0.2f, 0, 0}},
        {"over a listed book: they swap", 'A', {0.2f, 0, 0}, "CBADE", {0, 0, 0}},
        {"over the bookend, named like a book: left where let go",
         'E',
         {0.1f, 0, 0},
         "ABCDE",
         {0.3f, 0, -0.15f}},
        {"over the back panel where an unlisted book stands: left",
         'E',
         {0.2f, 0, 0},
         "ABCDE",
         {0.4f, 0, -0.15f}},
    };
    for (const Case& c : cases) {
        // Each case counts sounds from zero and expects the starting order, so none may inherit
        // the shelf of the one before.
        Fresh();
        Move(c.book, c.by);
        EXPECT_EQ(Order(), c.order) << c.what;
        EXPECT_EQ(shelf()->currentBook.get(), nullptr) << c.what;
        EXPECT_EQ(Sounds("audio/drag.wav"), 1) << c.what;
        EXPECT_EQ(Sounds("audio/place.wav"), 1) << c.what;
        // Longer than the 0.3 s return and the half-second slide, so whatever was moving has come
        // to rest.
        Wait(0.6f);
        const Vector3 at = Book(std::string(1, c.book))->localPosition();
        EXPECT_LT(Vector3::Distance(at, c.after), 1e-3f)
            << c.what << ": " << ::testing::PrintToString(at);
    }
}

TEST_F(BookcaseTest, TheDisplacedBookSlidesOutAndAcrossInHalfASecond) {
    Move('A', {0.2f, 0, 0});
    // The dragged book takes the other's slot in the same frame as the drop; only the displaced
    // one is animated.
    EXPECT_LT(Vector3::Distance(Book("A")->localPosition(), {0, 0, 0}), 1e-4f) << "at once";
    EXPECT_TRUE(TweenManager::IsTweening(Book("C")));
    Wait(0.2f);
    EXPECT_LT(Book("C")->localPosition().z, -0.3f) << "out of the row first";
    // Still at its old x while z is already past -0.3: the sideways part of the slide comes after
    // the way out.
    EXPECT_NEAR(Book("C")->localPosition().x, 0.0f, 1e-4f);

    // Still sliding: a press on it picks nothing up.
    Pointer(ScreenOf(kBooks + "Book C"), true);
    EXPECT_EQ(shelf()->currentBook.get(), nullptr);
    Pointer(ScreenOf(kBooks + "Book C"), false);
    // The one sound is from dragging A; the press on the sliding book added none.
    EXPECT_EQ(Sounds("audio/drag.wav"), 1);
    // With the 0.2 s above this makes 0.55 s, just past the end of the slide.
    Wait(0.35f);
    EXPECT_FALSE(TweenManager::IsTweening(Book("C")));
    EXPECT_LT(Vector3::Distance(Book("C")->localPosition(), {-0.2f, 0, 0}), 1e-4f);
    // C now stands at -0.2 and A at 0, so the same move swaps them back.
    Move('C', {0.2f, 0, 0});
    EXPECT_EQ(Order(), "ABCDE") << "ready again";
}

TEST_F(BookcaseTest, OnlyTheShelfsBooksArePickedUp) {
    // A world point on the back panel, turned into screen coordinates because the pointer works in
    // pixels.
    const Vector3 panel = camera()->WorldToScreenPoint({-0.5f, 0.0f, 1.7f});
    const Vector2 presses[] = {ScreenOf("/Bookcase/Bookend"), {panel.x, panel.y}};
    for (const Vector2& at : presses) {
        Fresh();
        Pointer(at, true);
        // Drags on after the press, so that a book picked up late, by the movement, would show as
        // well.
        Pointer(at + Vector2{50.0f, 0.0f}, true);
        Pointer(at + Vector2{50.0f, 0.0f}, false);
        EXPECT_EQ(shelf()->currentBook.get(), nullptr);
        EXPECT_EQ(Sounds("audio/drag.wav"), 0);
        EXPECT_EQ(Sounds("audio/place.wav"), 0);
    }
}

// Compared after every drop, so also after one that moved nothing; raised once.
TEST_F(BookcaseTest, TheOrderIsComparedAfterEveryDropAndTheListRaisedOnce) {
    // Swaps A with B, giving BACDE, the order the scene counts as correct.
    Move('A', {0.1f, 0, 0});
    EXPECT_TRUE(shelf()->success);
    EXPECT_EQ(Said("shelf in order"), 1);
    // Lets B finish its slide before the next swap moves it again.
    Wait(0.6f);
    Move('A', {-0.1f, 0, 0});
    Wait(0.6f);
    // Reaches the correct order a second time; the count below stays at 1 because the list was
    // already raised.
    Move('A', {0.1f, 0, 0});
    EXPECT_EQ(Order(), "BACDE");
    EXPECT_EQ(Said("shelf in order"), 1);

    Fresh();
    // Declares the present order correct, so the next drop can match without any swap.
    shelf()->correctBookOrder = shelf()->books;
    Move('A', {0, 0.5f, 0});
    EXPECT_EQ(Said("shelf in order"), 1) << "a drop over nothing is compared too";

    // Called directly here: it raises a list of its own, separate from the one for the order.
    shelf()->OpenBookcase();
    EXPECT_EQ(Said("opened"), 1);
}

TEST_F(BookcaseTest, ABookHeldWhenTheGateShutsGoesBackAndNoneIsTakenWhileShut) {
    // Keeps the button down, so B is in hand when the gate shuts.
    Move('B', {0.1f, 0.1f, 0}, false);
    ASSERT_EQ(shelf()->currentBook.get(), Book("B"));
    // The pointer is not lifted: losing the zoom alone must make the shelf let go, by its next
    // frame.
    Zoom(false);
    Frames(1, kDt);
    EXPECT_EQ(shelf()->currentBook.get(), nullptr);
    Wait(0.4f);
    EXPECT_LT(Vector3::Distance(Book("B")->localPosition(), {-0.1f, 0, 0}), 1e-4f);
    // Ends the old press first, so the drag after it begins with a new one. It aims at `rest`
    // because B is back in its place.
    Pointer(rest['B'], false);
    Move(rest['B'], {0.1f, 0, 0});
    EXPECT_EQ(Order(), "ABCDE");
    // Sets the interaction flag again and turns the camera off, so that this time the camera alone
    // keeps the gate shut.
    EventManager::inInteraction = true;
    CameraOn(false);
    Move(rest['B'], {0.1f, 0, 0});
    CameraOn(true);
    EXPECT_EQ(Order(), "ABCDE");
    // Covers the forced return too: a book sent back by the gate makes no place sound.
    EXPECT_EQ(Sounds("audio/place.wav"), 0);
}

}  // namespace quill::testing
