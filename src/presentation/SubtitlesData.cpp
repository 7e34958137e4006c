/*
 * Reads subtitle sets from a JSON asset or from inline records and finds them by id. Both routes
 * end in ReadSets, which decodes the array through the field tables registered here. Problems with
 * the input are reported and leave the data without sets or with what was read, rather than
 * stopping the caller.
 */
#include "presentation/SubtitlesData.h"

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Content.h"

namespace quill {

using namespace platform;

QUILL_RECORD(Subtitle) {
    type.Field("text", &Subtitle::text)
        .Field("delay", &Subtitle::delay)
        .Field("duration", &Subtitle::duration)
        .Field("closedCaption", &Subtitle::closedCaption);
}

QUILL_RECORD(SubtitlesSet) {
    type.Field("id", &SubtitlesSet::id)
        .Field("name", &SubtitlesSet::name)
        .Field("subtitles", &SubtitlesSet::subtitles)
        .Field("forced", &SubtitlesSet::forced);
}

namespace {

// A missing "subtitleSets" is accepted silently; a root that is no object gives a warning.
void ReadSets(const Json& json, SubtitlesData& data, const std::string& file) {
    ReadContext context;
    context.file = file;
    if (!json.is_object()) {
        context.Warn("SubtitlesData: expected an object, got " + json.dump());
        return;
    }
    const auto sets = json.find("subtitleSets");
    if (sets == json.end()) return;
    // A decoding error ends as a warning here, so one bad asset does not break the loading of the
    // scene that names it.
    try {
        FieldCodec<std::vector<SubtitlesSet>>::Read(*sets, data.subtitleSets, context);
    } catch (const std::exception& error) {
        context.Warn(std::string("SubtitlesData.subtitleSets: ") + error.what());
    }
}

}  // namespace

SubtitlesData SubtitlesData::Load(const std::string& path) {
    // The path is stored before anything can fail, so data whose file could not be read still
    // writes back as its path.
    SubtitlesData data;
    data.path = path;
    const auto text = Content::ReadText(path);
    if (!text) {
        Log::Info("SubtitlesData: cannot read {}", path);
        return data;
    }
    // With exceptions turned off, the parser marks bad input as a discarded value, which the next
    // check catches.
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Info("SubtitlesData: {} is not valid JSON", path);
        return data;
    }
    ReadSets(json, data, path);
    return data;
}

const SubtitlesSet* SubtitlesData::Find(const std::string& id) const {
    for (const SubtitlesSet& set : subtitleSets) {
        if (set.id == id) return &set;
    }
    return nullptr;
}

// Data that came from a file is written as its path alone, so changes made to its sets in memory
// are not saved. Inline data is written as an object in the form ReadSets expects.
void to_json(nlohmann::json& j, const SubtitlesData& data) {
    if (!data.path.empty()) {
        j = data.path;
        return;
    }
    j = Json(FieldCodec<std::vector<SubtitlesSet>>::Write(data.subtitleSets, WriteContext{}));
    j = Json{{"subtitleSets", j}};
}

// Null gives empty data, a string is taken as an asset path, and anything else is read as inline
// records. Each case replaces the old data completely.
void from_json(const nlohmann::json& j, SubtitlesData& data) {
    if (j.is_null()) {
        data = SubtitlesData{};
    } else if (j.is_string()) {
        data = SubtitlesData::Load(j.get<std::string>());
    } else {
        data = SubtitlesData{};
        ReadSets(j, data, "inline subtitles");
    }
}

}  // namespace quill
