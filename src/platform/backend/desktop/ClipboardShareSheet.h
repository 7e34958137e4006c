// Sharing on the desktop: the text goes on the clipboard, for the player to paste where they
// like. Recorded (kind "share") as headless runs record it.
#pragma once

#include "platform/services/ShareSheet.h"

namespace quill::platform {

class ClipboardShareSheet : public ShareSheet::Backend {
public:
    void Share(const std::string& text) override;
};

}  // namespace quill::platform
