/*
 * Loads the story's notes from a content file or inline scene data, finds them by name, and writes
 * them back in the form they came in. Load and from_json share ReadRecords, so both sources are
 * decoded alike. Failures are logged and leave a usable object instead of reaching the caller as
 * exceptions.
 */
#include "phone/NotesAppData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Content.h"

namespace quill {

using namespace platform;

QUILL_RECORD(NotesAppData) {
    type.Field("notes", &NotesAppData::notes);
}

namespace {

void ReadRecords(const Json& json, NotesAppData& data, const std::string& file) {
    ReadContext context;
    context.file = file;
    // A throw part-way becomes a warning, and the notes already stored in `data` remain.
    try {
        FieldCodec<NotesAppData>::ReadRecord(json, &data, TypeRegistry::Get<NotesAppData>(),
                                             context);
    } catch (const std::exception& error) {
        context.Warn(std::string("NotesAppData: ") + error.what());
    }
}

}  // namespace

NotesAppData NotesAppData::Load(const std::string& path) {
    NotesAppData data;
    // Kept even when the load fails, so the scene's reference to the file is not lost on the next
    // save.
    data.path = path;
    const auto text = Content::ReadText(path);
    if (!text) {
        Log::Info("NotesAppData: cannot read {}; no notes", path);
        return data;
    }
    Json json;
    try {
        json = Json::parse(*text);
    } catch (const Json::exception& failure) {
        Log::Info("NotesAppData: {} is not valid JSON ({}); no notes", path,
                  SceneLoader::ParseFailure(*text, failure));
        return data;
    }
    if (!json.is_object()) {
        Log::Info("NotesAppData: {} holds no object; no notes", path);
        return data;
    }
    ReadRecords(json, data, path);
    return data;
}

// Points into `notes`: changing that vector or destroying the data makes the result invalid.
const Note* NotesAppData::Find(const std::string& name) const {
    const auto found = std::find_if(notes.begin(), notes.end(),
                                    [&](const Note& note) { return note.name == name; });
    return found == notes.end() ? nullptr : &*found;
}

void to_json(nlohmann::json& j, const NotesAppData& data) {
    // The path stands for the whole content; only inline notes are written out in full.
    if (!data.path.empty()) {
        j = data.path;
        return;
    }
    j = Json(FieldCodec<NotesAppData>::WriteRecord(&data, TypeRegistry::Get<NotesAppData>(),
                                                   WriteContext{}));
}

void from_json(const nlohmann::json& j, NotesAppData& data) {
    // Starts from blank data, so null means "not set" and old notes never mix with new ones.
    data = NotesAppData{};
    if (j.is_null()) return;
    if (j.is_string()) {
        data = NotesAppData::Load(j.get<std::string>());
        return;
    }
    ReadRecords(j, data, "inline notes data");
}

}  // namespace quill
