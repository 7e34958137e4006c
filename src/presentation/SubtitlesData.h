// The game's subtitles, a read-only content asset. Scene data names it by its file
// ("subtitles/subtitles.json", keyed by the records' field names); inline records work too.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "presentation/SubtitlesSet.h"

namespace quill {

struct SubtitlesData {
    std::vector<SubtitlesSet> subtitleSets;
    std::string path;  // the asset it was read from; empty for inline data

    // The asset at `path` inside the content folder; empty (and logged) when it cannot be read.
    static SubtitlesData Load(const std::string& path);
    // The first set with this id, or null.
    const SubtitlesSet* Find(const std::string& id) const;
};

void to_json(nlohmann::json& j, const SubtitlesData& data);
void from_json(const nlohmann::json& j, SubtitlesData& data);

}  // namespace quill
