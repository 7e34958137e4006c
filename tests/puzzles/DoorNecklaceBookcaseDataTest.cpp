/*
 * Loads one scene full of broken puzzle objects and checks that each fault is logged once under
 * the object's path, and that the puzzles can still be operated afterwards. Loading and zooming
 * produce the start-up messages, which are compared as a complete set first. Only then are the
 * handles, necklaces and bookcases driven directly through their components, because driving them
 * can log further lines.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "PuzzleTestSupport.h"
#include "puzzles/Bookcase.h"
#include "puzzles/DoorHandle.h"
#include "puzzles/NecklacePuzzle.h"

namespace quill::testing {

using namespace platform;

using DoorNecklaceBookcaseDataTest = PuzzleTest;

// One line naming the object for each fault; every operation afterwards stays in range.
TEST_F(DoorNecklaceBookcaseDataTest, BrokenSceneDataIsLoggedOnceAndNothingReadsOutOfRange) {
    Reload("door_necklace_bookcase_bad_data.json");
    Zoom();
    const char* lines[] = {
        "/Handle Without Entries: DoorHandle has no AudioSource; it turns in silence",
        "/Handle Without Entries: DoorHandle combination has no entries; no turn is recorded",
        "/Short Handle: DoorHandle correctCombination has 3 entries for 5 in combination; it "
        "never matches",
        "/Short Handle: DoorHandle combinationIndex 7 is outside combination; starting at 0",
        "/Necklace Without Gems: NecklacePuzzle has no gemstonesContainer; no gem can be touched",
        "/Odd Necklace: NecklacePuzzle correctSequence \"01x27\" is not 6 touches; it never "
        "matches",
        "/Odd Necklace: NecklacePuzzle correctSequence \"01x27\" holds a character that is no gem "
        "index; it is left out of the melody",
        "/Odd Necklace/Gems/gemstone 1: gem 1 has no entry in gemstoneColors or gemstoneNotes",
        "/Odd Necklace/Gems/gemstone 2: gem 2 has no entry in gemstoneColors or gemstoneNotes",
        "/Odd Necklace: NecklacePuzzle has no gem 7 under gemstonesContainer; it is skipped",
        "/Bookcase Without Books: Bookcase has no child \"Books\"; the shelf stays as it is",
        "/Bookcase With A Loose Book: Bookcase has no AudioSource; the books move in silence",
        "/Bookcase With A Loose Book/Books/Book 2: book without a BoxCollider; it is not one of "
        "the shelf's books",
    };
    for (const char* line : lines) EXPECT_TRUE(Logged(line)) << line;
    // Each once, and nothing else about these objects.
    const auto& logged = Log::Lines();
    // rfind with position 0 matches only at the start of a line, so this counts the lines that
    // begin with an object path. Since the loop above has found every expected line, an equal
    // count rules out repeats and unlisted messages. It has to run before the necklaces are
    // operated, because a flash logs one more such line.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& line) { return line.rfind("/", 0) == 0; }),
              static_cast<long>(std::size(lines)));

    auto* shortHandle = Find("/Short Handle")->GetComponent<DoorHandle>();
    // Index 7 lies past the five entries, so start-up has put it back to 0.
    EXPECT_EQ(shortHandle->combinationIndex, 0);
    shortHandle->CheckCombination();
    EXPECT_FALSE(shortHandle->solved);
    Find("/Handle Without Entries")->GetComponent<DoorHandle>()->CheckCombination();

    auto* odd = Find("/Odd Necklace")->GetComponent<NecklacePuzzle>();
    // This is the malformed correctSequence itself, so the comparison gets two equal strings of
    // five characters.
    odd->currentSequence = "01x27";
    odd->CheckCombination();
    odd->currentSequence = "012789";
    odd->CheckCombination();  // wrong: flashes what can flash
    EXPECT_EQ(odd->currentSequence, "");
    odd->Success();
    auto* bare = Find("/Necklace Without Gems")->GetComponent<NecklacePuzzle>();
    bare->currentSequence = "012345";
    bare->CheckCombination();
    Wait(6);
    // This fault shows only when a gem is asked to flash, so it is looked for here and not among
    // the start-up lines.
    EXPECT_TRUE(Logged("/Odd Necklace/Gems/gemstone 0: gem has no renderer; it cannot flash"));

    auto* loose = Find("/Bookcase With A Loose Book")->GetComponent<Bookcase>();
    // Book 2 was left out for want of a collider, which leaves one book to release.
    EXPECT_EQ(loose->books.size(), 1u);
    loose->ReleaseBook();
    loose->CheckSolution();
    Find("/Bookcase Without Books")->GetComponent<Bookcase>()->CheckSolution();
    Tap(Vector2{400.0f, 300.0f});
}

}  // namespace quill::testing
