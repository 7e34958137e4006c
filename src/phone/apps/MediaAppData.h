// The gallery's content asset: the pictures that scripted events can send, as templates the
// app copies and never changes. Scene data names it by its file inside the content folder; the
// media app falls back to the asset "MediaAppData".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "phone/apps/MediaFile.h"

namespace quill {

struct MediaAppData {
    std::vector<MediaFile> mediaFiles;
    std::string path;  // the file it was read from; empty for inline data

    static constexpr std::string_view assetName = "MediaAppData";
    static constexpr std::string_view assetFile = "media.json";

    // The asset at `path` inside the content folder; empty (and logged with the path) when it
    // cannot be read or is no media content.
    static MediaAppData Load(const std::string& path);
    bool IsEmpty() const { return path.empty() && mediaFiles.empty(); }
    // The first record with this name; null when none has it.
    const MediaFile* Find(const std::string& fileName) const;
};

void to_json(nlohmann::json& j, const MediaAppData& data);
void from_json(const nlohmann::json& j, MediaAppData& data);

}  // namespace quill
