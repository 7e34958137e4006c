#include "platform/services/JsonRecord.h"

#include "platform/engine/SceneLoader.h"

namespace quill::platform {

std::optional<Json> JsonRecord::Parse(std::string_view text, std::string* error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        if (error) error->clear();
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& failure) {
        if (error) *error = SceneLoader::ParseFailure(text, failure);
        return std::nullopt;
    }
}

// A reference that is not set is written as an empty string, never as null.
void JsonRecord::ReplaceNulls(OrderedJson& json) {
    if (json.is_null()) {
        json = "";
        return;
    }
    if (json.is_structured()) {
        for (auto& item : json) ReplaceNulls(item);
    }
}

}  // namespace quill::platform
