// Checks a content folder before anyone plays it: translation keys, references, includes,
// assets, the messenger's, notes' and media records, and that every level can be finished.
// Each problem is one line, "file: /Object/Path: what is wrong".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quill {

class ContentChecker {
public:
    // Keys the game's own code looks up, on top of those the content names.
    static const std::vector<std::string>& CodeKeys();

    // Loads `scene` (inside `root`) without waking its behaviours and returns the problems.
    static std::vector<std::string> Check(const std::filesystem::path& root,
                                          const std::string& scene = "game.json");

    // `quillmire --check-content`: the problems on standard output; 0 when there are none.
    static int Run(const std::filesystem::path& root, const std::string& scene = "game.json");
};

}  // namespace quill
