/*
 * Turns JSON into the gallery's picture records and back, through the field tables registered for
 * both record types. A JSON string is taken as a content path and goes through Load, while other
 * non-null values are read in place; both routes end in ReadRecords. Unreadable files and invalid
 * JSON are logged rather than thrown.
 */
#include "phone/apps/MediaAppData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Content.h"

namespace quill {

using namespace platform;

QUILL_RECORD(MediaFile) {
    type.Field("fileName", &MediaFile::fileName)
        .Field("id", &MediaFile::id)
        .Field("image", &MediaFile::image)
        .Field("draw", &MediaFile::draw)
        .Field("zoom", &MediaFile::zoom)
        .Field("sendMessageOnView", &MediaFile::sendMessageOnView)
        .Field("viewed", &MediaFile::viewed);
}

QUILL_RECORD(MediaAppData) {
    type.Field("mediaFiles", &MediaAppData::mediaFiles);
}

namespace {

void ReadRecords(const Json& json, MediaAppData& data, const std::string& file) {
    ReadContext context;
    context.file = file;
    // A throw from the codec ends the read here as a warning. Nothing resets data, so whatever was
    // filled in before the throw stays.
    try {
        FieldCodec<MediaAppData>::ReadRecord(json, &data, TypeRegistry::Get<MediaAppData>(),
                                             context);
    } catch (const std::exception& error) {
        context.Warn(std::string("MediaAppData: ") + error.what());
    }
}

}  // namespace

MediaAppData MediaAppData::Load(const std::string& path) {
    MediaAppData data;
    // Set before the first failure return, so a failed load still remembers its path: IsEmpty is
    // false for it and to_json writes the same reference back.
    data.path = path;
    const auto text = Content::ReadText(path);
    if (!text) {
        Log::Info("MediaAppData: cannot read {}", path);
        return data;
    }
    Json json;
    try {
        json = Json::parse(*text);
    } catch (const Json::exception& failure) {
        Log::Info("MediaAppData: {} is not valid JSON ({})", path,
                  SceneLoader::ParseFailure(*text, failure));
        return data;
    }
    if (!json.is_object()) {
        Log::Info("MediaAppData: {} holds no object", path);
        return data;
    }
    ReadRecords(json, data, path);
    return data;
}

// The pointer leads into mediaFiles and is valid only until that vector changes.
const MediaFile* MediaAppData::Find(const std::string& fileName) const {
    const auto found =
        std::find_if(mediaFiles.begin(), mediaFiles.end(),
                     [&](const MediaFile& file) { return file.fileName == fileName; });
    return found == mediaFiles.end() ? nullptr : &*found;
}

void to_json(nlohmann::json& j, const MediaAppData& data) {
    // A path wins over the records: changes made in memory to a loaded asset are not written.
    if (!data.path.empty()) {
        j = data.path;
        return;
    }
    j = Json(FieldCodec<MediaAppData>::WriteRecord(&data, TypeRegistry::Get<MediaAppData>(),
                                                   WriteContext{}));
}

void from_json(const nlohmann::json& j, MediaAppData& data) {
    // Starting from a fresh value makes null mean empty and keeps old records from mixing with
    // inline ones.
    data = MediaAppData{};
    if (j.is_null()) return;
    if (j.is_string()) {
        data = MediaAppData::Load(j.get<std::string>());
        return;
    }
    ReadRecords(j, data, "inline media data");
}

}  // namespace quill
