/*
 * Turns D-pad, A and B presses into steps over a grid of keys and into typed text. A frame hook
 * runs Update, which notes whether the keyboard is open, moves the selection and then presses; the
 * characters go through Input::AddText, so the focused field reads them like any other typing. The
 * selection is one static State, put back to the first key when a scene ends or the app resets.
 */
#include "platform/ui/PadKeyboard.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TouchScreenKeyboard.h"

namespace quill::platform {

namespace {

// Row and column must stay valid indices into rows(), because selected() looks the key up without
// a check; Move keeps them so.
struct State {
    int row = 0;
    int column = 0;
    bool typing = false;
};
State& state() {
    static State s;
    return s;
}

// Makes one key per byte, so the characters passed have to be ASCII.
std::vector<std::string> Keys(std::string_view characters) {
    std::vector<std::string> keys;
    for (char c : characters) keys.emplace_back(1, c);
    return keys;
}

InputField* FocusedField() {
    GameObject* selected = EventSystem::current()->currentSelectedGameObject();
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    // Being selected is not enough: after a submit the field stays selected but has lost focus.
    return field && field->isFocused() ? field : nullptr;
}

// Initialising this constant installs the hooks at program start, so nothing has to call a setup
// function.
[[maybe_unused]] const bool registered = [] {
    // After the pad pointer (-50), before the UI routes this frame's typing (0).
    Input::AddFrameHook(-40, [] { PadKeyboard::Update(); });
    Engine::AddSceneEndHook([] { PadKeyboard::Reset(); });
    Engine::AddAppResetHook([] { PadKeyboard::Reset(); });
    return true;
}();

}  // namespace

bool PadKeyboard::open() {
    return TouchScreenKeyboard::visible() && Gamepad::inUse();
}

bool PadKeyboard::typing() {
    return state().typing;
}

// Built once and kept, so the reference selected() returns stays valid. Four rows have ten keys,
// the last only three.
const std::vector<std::vector<std::string>>& PadKeyboard::rows() {
    static const std::vector<std::vector<std::string>> keys = [] {
        std::vector<std::vector<std::string>> rows = {Keys("1234567890"), Keys("qwertyuiop"),
                                                      Keys("asdfghjkl'"), Keys("zxcvbnm,.?")};
        rows.push_back({std::string(kSpace), std::string(kDelete), std::string(kDone)});
        return rows;
    }();
    return keys;
}

int PadKeyboard::row() {
    return state().row;
}
int PadKeyboard::column() {
    return state().column;
}

const std::string& PadKeyboard::selected() {
    return rows()[state().row][state().column];
}

void PadKeyboard::Move(int columns, int rowsDown) {
    State& s = state();
    const int count = static_cast<int>(rows().size());
    // The remainder keeps its sign in C++, hence the added count: one up from row 0 gives -1 % 5 =
    // -1, then (-1 + 5) % 5 = 4, the last row.
    s.row = ((s.row + rowsDown) % count + count) % count;
    const int width = static_cast<int>(rows()[s.row].size());
    // Clamped before the column step, since the new row may be shorter: column 7 becomes 2 on the
    // three-key row, and stays 2 when moving back up.
    if (s.column >= width) s.column = width - 1;
    s.column = ((s.column + columns) % width + width) % width;
}

// The field treats these as a real keyboard's characters, so "done" submits unless its lineType is
// multiLineNewline, where it starts a new line.
void PadKeyboard::Press() {
    const std::string& key = selected();
    if (key == kSpace)
        Input::AddText(" ");
    else if (key == kDelete)
        Input::AddText("\b");
    else if (key == kDone)
        Input::AddText("\n");
    else
        Input::AddText(key);
}

void PadKeyboard::Back() {
    InputField* field = FocusedField();
    if (field && !field->text.empty()) {
        Input::AddText("\b");
        return;
    }
    // Ends the edit by way of the field's OnDeselect, so onEndEdit runs but onSubmit does not.
    EventSystem::current()->SetSelectedGameObject(nullptr);
}

std::string PadKeyboard::Picture() {
    std::string picture;
    for (std::size_t r = 0; r < rows().size(); ++r) {
        if (r > 0) picture += '\n';
        for (std::size_t c = 0; c < rows()[r].size(); ++c) {
            const bool chosen =
                static_cast<int>(r) == state().row && static_cast<int>(c) == state().column;
            if (c > 0) picture += ' ';
            // Spaces stand in for the brackets, so the keys do not shift as the selection moves.
            picture += chosen ? "[" + rows()[r][c] + "]" : " " + rows()[r][c] + " ";
        }
    }
    return picture;
}

void PadKeyboard::Update() {
    state().typing = open();
    if (!state().typing) return;
    using Button = Gamepad::Button;
    // Moves come before A, so a direction and A pressed in the same frame type the key just
    // reached.
    if (Gamepad::GetButtonDown(Button::dpadLeft)) Move(-1, 0);
    if (Gamepad::GetButtonDown(Button::dpadRight)) Move(1, 0);
    if (Gamepad::GetButtonDown(Button::dpadUp)) Move(0, -1);
    if (Gamepad::GetButtonDown(Button::dpadDown)) Move(0, 1);
    if (Gamepad::GetButtonDown(Button::a)) Press();
    if (Gamepad::GetButtonDown(Button::b)) Back();
}

void PadKeyboard::Reset() {
    state() = State{};
}

}  // namespace quill::platform
