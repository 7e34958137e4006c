/*
 * Records the text before trying the clipboard, so the share is on record even when SDL refuses
 * it; that failure is only logged.
 */
#include "platform/backend/desktop/ClipboardShareSheet.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/services/Recorder.h"

namespace quill::platform {

void ClipboardShareSheet::Share(const std::string& text) {
    Recorder::Record("share", text);
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Info("Share: the clipboard is not available ({})", SDL_GetError());
}

}  // namespace quill::platform
