// Reads the comma-separated translation file into the languages' tables, and resolves the
// escape sequences its texts are written with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "presentation/TranslationData.h"

namespace quill {

class TranslationFile {
public:
    // Fills every language's records and table from `text`; `file` names it in log lines.
    static void Load(std::string_view text, const std::string& file,
                     std::vector<TranslationData>& languages);
    // Backslash escapes: \n \t \r \\ \xHH \uHHHH and the like; anything else stays as written.
    static std::string Unescape(std::string_view text);
};

}  // namespace quill
