/*
 * Turns an SDL key code into the engine's key name in two stages. Letters, digits, function keys
 * and keypad digits are worked out by arithmetic on their runs of consecutive codes, and what is
 * left is looked up in a fixed table. A code found in neither gives an empty string.
 */
#include "platform/backend/desktop/KeyNames.h"

#include <unordered_map>

namespace quill::platform {

namespace {

const std::unordered_map<SDL_Keycode, const char*>& Named() {
    // Built on the first call and kept for the life of the program; later calls share the one
    // table.
    static const std::unordered_map<SDL_Keycode, const char*> names = {
        {SDLK_RETURN, "Return"},
        {SDLK_KP_ENTER, "KeypadEnter"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_TAB, "Tab"},
        {SDLK_SPACE, "Space"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_DELETE, "Delete"},
        {SDLK_INSERT, "Insert"},
        {SDLK_HOME, "Home"},
        {SDLK_END, "End"},
        {SDLK_PAGEUP, "PageUp"},
        {SDLK_PAGEDOWN, "PageDown"},
        {SDLK_UP, "UpArrow"},
        {SDLK_DOWN, "DownArrow"},
        {SDLK_LEFT, "LeftArrow"},
        {SDLK_RIGHT, "RightArrow"},
        {SDLK_LSHIFT, "LeftShift"},
        {SDLK_RSHIFT, "RightShift"},
        {SDLK_LCTRL, "LeftControl"},
        {SDLK_RCTRL, "RightControl"},
        {SDLK_LALT, "LeftAlt"},
        {SDLK_RALT, "RightAlt"},
        {SDLK_LGUI, "LeftCommand"},
        {SDLK_RGUI, "RightCommand"},
        {SDLK_CAPSLOCK, "CapsLock"},
        {SDLK_MINUS, "Minus"},
        {SDLK_EQUALS, "Equals"},
        {SDLK_PLUS, "Plus"},
        {SDLK_COMMA, "Comma"},
        {SDLK_PERIOD, "Period"},
        {SDLK_SLASH, "Slash"},
        {SDLK_BACKSLASH, "Backslash"},
        {SDLK_SEMICOLON, "Semicolon"},
        {SDLK_QUOTE, "Quote"},
        {SDLK_BACKQUOTE, "BackQuote"},
        {SDLK_LEFTBRACKET, "LeftBracket"},
        {SDLK_RIGHTBRACKET, "RightBracket"},
        {SDLK_KP_PLUS, "KeypadPlus"},
        {SDLK_KP_MINUS, "KeypadMinus"},
        {SDLK_KP_MULTIPLY, "KeypadMultiply"},
        {SDLK_KP_DIVIDE, "KeypadDivide"},
        {SDLK_KP_PERIOD, "KeypadPeriod"},
    };
    return names;
}

}  // namespace

std::string KeyNames::Of(SDL_Keycode key) {
    // SDL's letter codes are the lowercase characters, so the offset from SDLK_a picks the
    // capital: SDLK_c is 2 past it, and 'A' + 2 is "C".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return "Alpha" + std::to_string(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "Keypad" + std::to_string(key - SDLK_KP_1 + 1);
    // SDL places keypad 0 after keypad 9, outside the run above, where the same sum would give
    // "Keypad10".
    if (key == SDLK_KP_0) return "Keypad0";
    const auto& named = Named();
    auto it = named.find(key);
    return it == named.end() ? std::string() : std::string(it->second);
}

}  // namespace quill::platform
