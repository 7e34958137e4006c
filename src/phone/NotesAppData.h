// The notes content asset: every note the story can send. Read-only while the game runs; scene
// data names it by its file inside the content folder or holds it inline.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "phone/Note.h"

namespace quill {

struct NotesAppData {
    std::vector<Note> notes;
    std::string path;  // the file it was read from; empty for inline data

    static constexpr std::string_view assetFile = "notes.json";

    // The asset at `path` inside the content folder; empty (and logged with the path) when it
    // is missing or malformed.
    static NotesAppData Load(const std::string& path);
    // Neither read from a file nor given inline: the scene did not set it.
    bool IsEmpty() const { return path.empty() && notes.empty(); }
    // The first note with exactly this name; null when none has it.
    const Note* Find(const std::string& name) const;
};

void to_json(nlohmann::json& j, const NotesAppData& data);
void from_json(const nlohmann::json& j, NotesAppData& data);

}  // namespace quill
