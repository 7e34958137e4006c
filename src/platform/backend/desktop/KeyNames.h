// The engine's names for the keys of a physical keyboard ("A", "Alpha1", "F12", "LeftShift",
// "Return", "Backspace", "UpArrow" ...), from SDL's key codes.
#pragma once

#include <SDL_keycode.h>

#include <string>

namespace quill::platform {

class KeyNames {
public:
    // Empty for a key the engine has no name for.
    static std::string Of(SDL_Keycode key);
};

}  // namespace quill::platform
