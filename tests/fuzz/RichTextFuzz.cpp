// Rich text as labels parse it. Any text parses; the plain text is what the runs hold; and
// text the player typed, escaped, shows exactly as typed: one run, no style, no sprite.
#include "FuzzSupport.h"
#include "platform/ui/RichText.h"

using namespace quill::fuzz;
using namespace quill::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    std::string joined;
    for (const TextRun& run : RichText::Parse(text)) joined += run.text;
    if (joined != RichText::PlainText(text)) Fail("the plain text is not the runs' text");

    const std::string escaped = RichText::Escape(text);
    const auto runs = RichText::Parse(escaped);
    if (text.empty()) {
        if (!runs.empty()) Fail("empty text has runs");
        return 0;
    }
    if (runs.size() != 1) Fail(std::to_string(runs.size()) + " runs for escaped text");
    const TextRun& run = runs.front();
    if (run.text != text) Fail("escaped text shows as \"" + run.text + "\"");
    if (run.isSprite() || run.bold || run.italic || run.color || run.size != 0.0f)
        Fail("escaped text is styled");
    return 0;
}
