/*
 * Loads one scene full of incomplete mechanisms and checks that each fault is logged once at
 * start-up and that later calls neither crash nor change what they cannot. The charger with short
 * lists gets the closest look, because part of it still works.
 */
#include "PuzzleRoomSupport.h"
#include "platform/render/TextMesh.h"
#include "puzzles/Charger.h"
#include "puzzles/XOChest.h"

namespace quill::testing {

using namespace platform;

// Missing children and short lists: one line naming the object, and the rest carries on.
TEST_F(PuzzleRoomTest, MechanismsWithBrokenSceneDataSayWhatIsMissingAndStayInert) {
    LoadRoom("puzzles_bad_data.json");
    const char* lines[] = {
        "/Board Without Queens: no child \"Chess\" holding the queens; the board stays inert",
        "/Short Board: occupiedTiles has 1 entries for 2 queens",
        "/Short Blocks: currentBlocks has 1 entries for 3 slots",
        "/Charger Without Batteries: no child \"batteries\"; the charger stays inert",
        "/Short Charger: lettersRows has 1 entries for 2 batteries",
        "/Short Charger: words has 0 entries for 2 batteries",
        "/Short Charger: battery 0 has 2 alphabets for 3 wheels",
        "/Chest Without Lid: no child \"ChestKapaki/xo tiles\"; the chest stays inert",
        "/Chest Without Symbols: sprites is empty; the tiles do not change",
    };
    for (const char* line : lines) EXPECT_TRUE(Logged(line)) << line;
    // With each expected line found above, an equal count shows that nothing else was logged.
    EXPECT_EQ(Log::Lines().size(), std::size(lines));

    auto* charger = Find("/Short Charger")->GetComponent<Charger>();
    auto shown = [&](int b, int r) {
        return Find("/Short Charger/batteries/battery " + std::to_string(b) + "/letters/wheel " +
                    std::to_string(r) + "/text")
            ->GetComponent<TextMesh>()
            ->text;
    };
    EXPECT_EQ(shown(0, 0) + shown(0, 1) + shown(0, 2) + shown(1, 0), "A???");
    // Battery 1 has no row of letters, battery 2 does not exist and wheel 2 of battery 0 lies past
    // its two alphabets. Only the last call, for wheel 0 of battery 0, changes a text, from A to
    // B.
    for (auto [b, r] : {std::pair{0, 1}, {0, 2}, {1, 0}, {2, 0}, {0, 0}})
        charger->UpdateLetter(b, r);
    EXPECT_EQ(shown(0, 0) + shown(0, 1) + shown(0, 2) + shown(1, 0), "B???");
    charger->UpdateWords();
    EXPECT_TRUE(charger->words.empty());

    auto* chest = Find("/Chest Without Symbols")->GetComponent<XOChest>();
    EXPECT_EQ(chest->currentSet, "-1");
    // From here on there is nothing to compare: the calls and the 62 frames of dragging only have
    // to run through.
    Find("/Charger Without Batteries")->GetComponent<Charger>()->UpdateWords();
    Find("/Chest Without Lid")->GetComponent<XOChest>()->CheckSet();
    Drag({0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.0f});
}

}  // namespace quill::testing
