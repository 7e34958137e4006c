/*
 * Fills the shared gl:: pointers by asking SDL for each listed name, which has to happen before
 * other code here draws or allocates textures.
 */
#include "platform/backend/desktop/GlFunctions.h"

#include <SDL.h>

namespace quill::platform {

bool GlFunctions::Load(std::string* missing) {
    std::string lacking;
#define QUILL_GL_LOAD(type, name)                                                  \
    gl::name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));               \
    if (!gl::name) lacking += lacking.empty() ? #name : ", " #name;
    // A failed lookup does not stop the rest, so one run reports every name that was not found.
    QUILL_GL_FUNCTIONS(QUILL_GL_LOAD)
#undef QUILL_GL_LOAD
    if (missing) *missing = lacking;
    return lacking.empty();
}

}  // namespace quill::platform
