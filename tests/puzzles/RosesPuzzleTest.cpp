/*
 * Plays a table of roses and vases with a pointer aimed through the main camera: a rose is taken
 * at its bloom, carried for a second and dropped over a vase. RosesPuzzle matches the two by a tag
 * in their names and records the rose in currentRoses, at the sibling index of the vase. The tests
 * follow that list, the roses' positions and colliders and the recorded sounds. The last ones go
 * on to the level, which ends when all the entries match after InitPuzzle, and to a scene whose
 * list is too short.
 */
#include "PuzzleRoomSupport.h"
#include "core/Puzzle9.h"
#include "platform/physics/Collider.h"
#include "puzzles/RosesPuzzle.h"

namespace quill::testing {

using namespace platform;

namespace {
const std::string kTable = "/Roses Table";
// A rose carried this far above a vase's foot hangs over its mouth.
const Vector3 kOverMouth{0.0f, 0.25f, 0.0f};
// Where a rose is taken: its bloom, 0.3 above its foot, which stands in the vase.
const Vector3 kBloom{0.0f, 0.3f, 0.0f};
}  // namespace

class RosesPuzzleTest : public PuzzleRoomTest {
protected:
    void SetUp() override {
        PuzzleRoomTest::SetUp();
        LoadRoom("roses.json");
    }
    RosesPuzzle* roses() { return Find(kTable)->GetComponent<RosesPuzzle>(); }
    Transform* Rose(const std::string& name) { return At(kTable + "/Roses/" + name); }
    Transform* Vase(const std::string& name) { return At(kTable + "/Vases/" + name); }
    // Takes the rose and carries it until it hangs at `to`: the pointer aims at the point the
    // rose follows, at the depth it was taken from (the camera looks along world X).
    void Carry(const std::string& rose, const Vector3& to, bool letGo = true) {
        // The press comes first because the depth in roses()->distance, used for the aim below, is
        // the one the rose was taken from.
        Pointer(Rose(rose)->position() + kBloom, true);
        // The rose hangs 0.1 below the point it follows, so the aim is raised by that much: for a
        // vase with its foot at y = 1, IntoVase asks for 1.25 and the pointer goes to 1.35.
        const Vector3 aim(At("/Main Camera")->position().x + roses()->distance, to.y + 0.1f, to.z);
        // The rose needs time to catch up with the pointer, so it is held there for 60 frames, one
        // second, before the drop.
        for (int i = 0; i < 60; ++i) Pointer(aim, true);
        if (letGo) Pointer(aim, false);
    }
    void IntoVase(const std::string& rose, const std::string& vase) {
        Carry(rose, Vase(vase)->position() + kOverMouth);
    }
    // The index is that of the vase, not of the rose: 0 is Vase-red and 2 is Vase-blue. An empty
    // entry reads as "none".
    std::string Entry(size_t i) {
        const auto& rose = roses()->currentRoses.at(i);
        return rose ? rose->gameObject()->name : "none";
    }
    // A rose is locked by disabling its collider, which leaves a press nothing to hit.
    bool Pickable(const std::string& rose) {
        return Rose(rose)->GetComponent<Collider>()->enabled();
    }
};

TEST(RosesTag, IsTheSecondFieldOfTheNameSplitAtADash) {
    // A third field is ignored, so Vase-red-left gives red. Two dashes in a row enclose an empty
    // second field, so Vase--red gives an empty tag and not red.
    const std::pair<const char*, const char*> tags[] = {
        {"rose-red", "red"}, {"Vase-red-left", "red"}, {"rose", ""}, {"rose-", ""},
        {"-red", "red"},     {"Vase--red", ""},        {"", ""}};
    for (auto& [name, tag] : tags) EXPECT_EQ(RosesPuzzle::Tag(name), tag) << name;
}

TEST_F(RosesPuzzleTest, TagsMatchWhenEqualAndPresent) {
    const std::tuple<const char*, const char*, bool> pairs[] = {{"rose-red", "Vase-red", true},
                                                                {"rose-white", "Vase-red", false},
                                                                {"rose", "Vase-spare", false},
                                                                {"rose-blue", "Vase-blue", true}};
    for (auto& [rose, vase, match] : pairs)
        EXPECT_EQ(RosesPuzzle::Matches(Rose(rose), Vase(vase)), match) << rose << " " << vase;
    // Neither name has a second field: two empty tags are no match.
    EXPECT_FALSE(RosesPuzzle::Matches(Rose("rose"), Rose("rose")));
    // A missing transform is no match, so callers may pass null.
    EXPECT_FALSE(RosesPuzzle::Matches(nullptr, Vase("Vase-red")));
}

TEST_F(RosesPuzzleTest, DropOutcomes) {
    struct Case {
        const char* what;
        const char* rose;
        const char* vase;  // "" drops over the bare table
        const char* entries;
        bool standsInVase, pickable;
    };
    const Case cases[] = {
        {"matching vase: recorded and locked", "rose-red", "Vase-red", "rose-red none none", true,
         false},
        {"other vase: recorded, still pickable", "rose-white", "Vase-red", "rose-white none none",
         true, true},
        {"unlisted vase: stands in it, not recorded", "rose-blue", "Vase-spare", "none none none",
         true, true},
        {"nothing below: back where it was taken", "rose-blue", "", "none none none", false, true},
    };
    for (const Case& c : cases) {
        // Entries, locks and sound counts all start afresh for each row. The single pick-up and
        // put-down sounds expected below depend on it.
        Restart();
        const Vector3 start = Rose(c.rose)->position();
        // An empty vase name, seen by its first character, selects the drop over the bare table.
        if (*c.vase)
            IntoVase(c.rose, c.vase);
        else
            Carry(c.rose, Vector3(start.x, 1.2f, -0.45f));  // between two vases
        EXPECT_EQ(Entry(0) + " " + Entry(1) + " " + Entry(2), c.entries) << c.what;
        EXPECT_EQ(Pickable(c.rose), c.pickable) << c.what;
        if (c.standsInVase) {
            EXPECT_TRUE(Near(Rose(c.rose)->position(), Vase(c.vase)->position())) << c.what;
            // Standing in a vase also sets the rotation, whatever tilt the rose had while it was
            // carried.
            EXPECT_TRUE(Near(Rose(c.rose)->localEulerAngles(), Vector3(0.0f, 270.0f, 0.0f)))
                << c.what;
        } else {
            EXPECT_TRUE(Near(Rose(c.rose)->position(), start)) << c.what;
        }
        EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 1) << c.what << ": picked up";
        // The put-down sound is expected in each row, also when the rose goes back to where it was
        // taken.
        EXPECT_EQ(Recorder::Count("sound", "audio/tone.ogg"), 1) << c.what << ": put down";
        EXPECT_EQ(roses()->dragRose.get(), nullptr) << c.what;
    }
}

TEST_F(RosesPuzzleTest, ALockedRoseCannotBeTakenAndAWrongOneLeavesItsVaseWhenTaken) {
    IntoVase("rose-red", "Vase-red");
    const Vector3 locked = Rose("rose-red")->position();
    // The same gesture that moves other roses, tried on a locked one: the press takes nothing, so
    // the position and the entry both stay.
    Carry("rose-red", locked + Vector3(0.0f, 0.3f, 0.4f));
    EXPECT_TRUE(Near(Rose("rose-red")->position(), locked));
    EXPECT_EQ(Entry(0), "rose-red");

    // A rose in the wrong vase is recorded but keeps its collider, so it can be taken again.
    IntoVase("rose-white", "Vase-blue");
    ASSERT_EQ(Entry(2), "rose-white");
    Pointer(Rose("rose-white")->position() + kBloom, true);
    // The entry is emptied in the frame of the press, before the rose has been carried anywhere.
    EXPECT_EQ(Entry(2), "none") << "taken out again";
    Pointer(Rose("rose-white")->position() + kBloom, false);
}

// Roses are trigger volumes: the drop probe passes the rose already standing in the vase.
TEST_F(RosesPuzzleTest, ARoseIntoAFullVaseReplacesItsEntryAndTheOtherStays) {
    IntoVase("rose-white", "Vase-red");
    const Vector3 white = Rose("rose-white")->position();
    IntoVase("rose-red", "Vase-red");
    // A vase has one entry, and the later rose takes it over. The white rose stays where it stands
    // but is no longer recorded.
    EXPECT_EQ(Entry(0), "rose-red");
    EXPECT_TRUE(Near(Rose("rose-white")->position(), white));
}

TEST_F(RosesPuzzleTest, ACarriedRoseKeepsItsXAndStaysBetweenTheHeights) {
    const Vector3 start = Rose("rose-blue")->position();
    struct Case {
        const char* what;
        Vector3 aim;
        float height;
    };
    const Case cases[] = {{"dragged to the floor", {1.0f, 0.0f, -0.4f}, RosesPuzzle::kMinHeight},
                          {"dragged up to the roof", {1.0f, 2.6f, -0.4f}, RosesPuzzle::kMaxHeight}};
    for (const Case& c : cases) {
        Restart();
        // The rose is not let go, because its height has to be read while it is carried: a drop
        // would put it into a vase or back at its start.
        Drag(start + kBloom, c.aim, false);  // far past the band, whatever the depth
        const Vector3 held = Rose("rose-blue")->position();
        EXPECT_NEAR(held.y, c.height, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(held.x, start.x) << c.what;
        Pointer(c.aim, false);
    }
}

TEST_F(RosesPuzzleTest, FastSidewaysDragsTiltTheRoseAndHoldingStillRightsIt) {
    Transform* rose = Rose("rose-blue");
    const Vector3 start = rose->position();
    Pointer(start + kBloom, true);
    auto* camera = Find("/Main Camera")->GetComponent<Camera>();
    Vector3 screen = camera->WorldToScreenPoint(start + kBloom);
    for (int i = 0; i < 3; ++i) {
        // Moved in pixels and not in world units, so that each frame's step is exactly 40.
        screen.x += 40.0f;
        Input::SetPointer({screen.x, screen.y});
        Frames(1, kFrame);
    }
    // The delta is that of one frame, 40, and not the 120 pixels of the whole drag.
    EXPECT_FLOAT_EQ(roses()->mouseDelta.x, 40.0f);
    // Euler angles may come back as 0 to 360, so a tilt of -20 could read 340; DeltaAngle gives
    // the signed angle.
    const float tilted = Mathf::DeltaAngle(0.0f, rose->localEulerAngles().z);
    EXPECT_GT(tilted, 10.0f) << "towards 20 degrees for 40 pixels a frame";
    EXPECT_LE(tilted, 20.0f + 1e-3f);
    // The button is still down and the pointer rests, so the delta is zero and the tilt has a
    // second to fade.
    for (int i = 0; i < 60; ++i) Frames(1, kFrame);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, rose->localEulerAngles().z), 0.0f, 0.01f);
    Input::SetButton(0, false);
    Frames(1, kFrame);
}

TEST_F(RosesPuzzleTest, TakesNothingWithTheGateClosedAndPutsACarriedRoseBackWhenItCloses) {
    const Vector3 start = Rose("rose-blue")->position();
    Gate(false, true);
    Drag(start + kBloom, start + Vector3(0.0f, 0.3f, 0.3f));  // through the gate: nothing taken
    EXPECT_TRUE(Near(Rose("rose-blue")->position(), start));
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 0);

    Gate(true, true);
    IntoVase("rose-white", "Vase-blue");
    ASSERT_EQ(Entry(2), "rose-white");
    const Vector3 inVase = Rose("rose-white")->position();
    // Taken out and kept in the hand, so the entry is empty at the moment the gate closes.
    Carry("rose-white", inVase + Vector3(0.0f, 0.3f, 0.3f), false);
    EXPECT_EQ(Entry(2), "none");
    Gate(true, false);  // another app opened over the view
    // One frame with the camera off is enough to put the rose back, restore its entry and end the
    // drag.
    Frames(1, kFrame);
    EXPECT_TRUE(Near(Rose("rose-white")->position(), inVase));
    EXPECT_EQ(Entry(2), "rose-white") << "the player's placement is not lost";
    EXPECT_EQ(roses()->dragRose.get(), nullptr);
    Input::SetButton(0, false);
}

TEST_F(RosesPuzzleTest, TheLevelEndsOnceEveryVaseHoldsItsRoseAfterItStarted) {
    auto* level = Find("/Greenhouse")->GetComponent<Puzzle9>();
    IntoVase("rose-red", "Vase-red");
    IntoVase("rose-white", "Vase-white");
    IntoVase("rose-blue", "Vase-blue");
    ASSERT_TRUE(roses()->AllMatched());
    Frames(2, kFrame);
    // All the roses match by now, but the level reports nothing until InitPuzzle has been called.
    EXPECT_TRUE(Heard().empty()) << "the level has not started";
    level->InitPuzzle();
    Frames(2, kFrame);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Opened.roses home"}));
    EXPECT_TRUE(roses()->success);
    Frames(10, kFrame);
    EXPECT_EQ(Heard().size(), 1u) << "once";
}

TEST_F(RosesPuzzleTest, AWrongRoseInOneVaseKeepsTheLevelGoing) {
    Find("/Greenhouse")->GetComponent<Puzzle9>()->InitPuzzle();
    // Each vase gets a rose, with blue and white swapped: a full list is not enough, the tags must
    // match too.
    IntoVase("rose-red", "Vase-red");
    IntoVase("rose-blue", "Vase-white");
    IntoVase("rose-white", "Vase-blue");
    Frames(5, kFrame);
    EXPECT_FALSE(roses()->AllMatched());
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(roses()->success);
}

TEST_F(RosesPuzzleTest, AVaseOutsideTheListOfEntriesIsLoggedOnceAndSkipped) {
    // SetUp has already loaded the good table. Restart loads whatever room names, and clears the
    // log on the way.
    room = "roses_bad_data.json";
    Restart();
    EXPECT_TRUE(
        Logged("/Short List: vase /Short List/Vases/Vase-white has sibling index 1 but "
               "currentRoses has 1 entries"));
    const Vector3 vase = At("/Short List/Vases/Vase-white")->position();
    auto* roses = Find("/Short List")->GetComponent<RosesPuzzle>();
    Pointer(At("/Short List/Roses/rose-white")->position() + kBloom, true);
    // The same aim as in Carry, 0.25 + 0.1 above the vase's foot, with the depth measured from x =
    // 0.
    const Vector3 aim(roses->distance, vase.y + 0.35f, vase.z);
    for (int i = 0; i < 60; ++i) Pointer(aim, true);
    Pointer(aim, false);
    // The drop itself works as for a listed vase. Only the recording is skipped, and the list does
    // not grow to make room.
    EXPECT_TRUE(Near(At("/Short List/Roses/rose-white")->position(), vase));
    ASSERT_EQ(roses->currentRoses.size(), 1u);
    EXPECT_FALSE(roses->currentRoses[0]);
    EXPECT_FALSE(roses->AllMatched());
    // Counted after the drop and after AllMatched, so neither of them may have logged the vase
    // again.
    int lines = 0;
    for (const auto& line : Log::Lines())
        lines += line.find("Vase-white has sibling") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace quill::testing
