// One language's translations: its code, its pairs in file order (for inspection) and the
// table that lookups use.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quill {

struct TranslationRecord {
    std::string id = "id";
    std::string text = "text";
};

struct TranslationData {
    std::string lang = "lang";
    std::vector<TranslationRecord> translationRecords;
    std::map<std::string, std::string> translationsTable;
};

}  // namespace quill
