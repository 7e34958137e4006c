// The on-screen keyboard's keys, for typing with a pad: while a text field has focus and the
// pad is in use, the D-pad moves over the keys, A types the one selected (as typed text, so
// it reaches the field as the keyboard's would) and B deletes, or closes the keyboard when
// the field is empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill::platform {

class PadKeyboard {
public:
    // The keys that are not a character.
    static constexpr std::string_view kSpace = "space";
    static constexpr std::string_view kDelete = "del";
    static constexpr std::string_view kDone = "done";

    static bool open();
    // The keyboard was open as this frame's input was read: the pad's buttons were its own,
    // even if B closed it.
    static bool typing();
    static const std::vector<std::vector<std::string>>& rows();
    static int row();
    static int column();
    static const std::string& selected();
    // One step; columns wrap within a row, rows wrap top to bottom, and a step onto a shorter
    // row lands on its last key.
    static void Move(int columns, int rows);
    static void Press();
    static void Back();
    // The keys as lines of text, the selected one in brackets.
    static std::string Picture();

    // Input stage: the pad's D-pad, A and B while open.
    static void Update();
    static void Reset();
};

}  // namespace quill::platform
