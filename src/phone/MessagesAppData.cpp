/*
 * Loads the messenger's contacts, dialogs and replies from a content file or inline scene data,
 * and answers look-ups on them. Load and from_json both end in ReadRecords, so a file and an
 * inline object go through the same field tables declared at the top. A file that cannot be read
 * or parsed is logged and leaves the lists empty, with the path kept. GetDialogResponse is the
 * look-up that depends on the running game: it asks the current puzzle and reads the level before
 * it searches the groups.
 */
#include "phone/MessagesAppData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/Puzzle.h"
#include "core/PuzzleManager.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Content.h"
#include "platform/ui/Utf8.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

QUILL_RECORD(User) {
    type.Field("userId", &User::userId)
        .Field("userName", &User::userName)
        .Field("initials", &User::initials)
        .Field("pic", &User::pic);
}

QUILL_RECORD(DialogItem) {
    type.Field("chatMessage", &DialogItem::chatMessage)
        .Field("dialogOptions", &DialogItem::dialogOptions);
}

QUILL_RECORD(Dialog) {
    type.Field("dialogID", &Dialog::dialogID)
        .Field("userID", &Dialog::userID)
        .Field("delay", &Dialog::delay)
        .Field("dialogItems", &Dialog::dialogItems)
        .Field("sendMessageOnEnd", &Dialog::sendMessageOnEnd);
}

QUILL_RECORD(PlayerDialogResponse) {
    type.Field("playerInput", &PlayerDialogResponse::playerInput)
        .Field("responses", &PlayerDialogResponse::responses);
}

QUILL_RECORD(PlayerDialogResponseGroup) {
    type.Field("groupName", &PlayerDialogResponseGroup::groupName)
        .Field("level", &PlayerDialogResponseGroup::level)
        .Field("responsesSet", &PlayerDialogResponseGroup::responsesSet);
}

QUILL_RECORD(MessagesAppData) {
    type.Field("users", &MessagesAppData::users)
        .Field("playerDialogResponses", &MessagesAppData::playerDialogResponses)
        .Field("dialogs", &MessagesAppData::dialogs);
}

namespace {

// With no puzzle manager, or no puzzle in it, nothing is claimed and the search for a reply goes
// on.
bool ClaimedByPuzzle(const std::string& input) {
    if (!PuzzleManager::currentPuzzle) return false;
    const Puzzle* puzzle = PuzzleManager::currentPuzzle->GetPuzzle();
    return puzzle && puzzle->CheckForPlayerResponse(input);
}

// An empty list has to be caught first, as there is no index to draw from it. The draw relies on
// Range leaving out its upper bound: for three replies the index must be 0, 1 or 2.
std::string PickReply(const std::vector<std::string>& replies) {
    if (replies.empty()) return "";
    const int index = Random::Range(0, static_cast<int>(replies.size()));
    return LocalizationManager::Translate(replies[static_cast<size_t>(index)]);
}

// An exception from a badly shaped record ends as a warning that carries `file`, so one bad asset
// does not stop the scene. Whatever was written to `data` before the throw stays there.
void ReadRecords(const Json& json, MessagesAppData& data, const std::string& file) {
    ReadContext context;
    context.file = file;
    try {
        FieldCodec<MessagesAppData>::ReadRecord(json, &data, TypeRegistry::Get<MessagesAppData>(),
                                                context);
    } catch (const std::exception& error) {
        context.Warn(std::string("MessagesAppData: ") + error.what());
    }
}

}  // namespace

MessagesAppData MessagesAppData::LoadAsset(std::string_view name) {
    if (name == assetName) return Load(std::string(assetFile));
    Log::Info("MessagesAppData: no content asset is named {}", name);
    return {};
}

MessagesAppData MessagesAppData::Load(const std::string& path) {
    MessagesAppData data;
    // Set before the first exit, so a failed load still remembers its file: IsEmpty is then false,
    // and to_json writes the reference back.
    data.path = path;
    const auto text = Content::ReadText(path);
    if (!text) {
        Log::Info("MessagesAppData: cannot read {}", path);
        return data;
    }
    Json json;
    try {
        json = Json::parse(*text);
    } catch (const Json::exception& failure) {
        Log::Info("MessagesAppData: {} is not valid JSON ({})", path,
                  SceneLoader::ParseFailure(*text, failure));
        return data;
    }
    // A bare array or number is valid JSON too, but has no named fields to read.
    if (!json.is_object()) {
        Log::Info("MessagesAppData: {} holds no object", path);
        return data;
    }
    ReadRecords(json, data, path);
    return data;
}

bool MessagesAppData::IsEmpty() const {
    return path.empty() && users.empty() && playerDialogResponses.empty() && dialogs.empty();
}

// Searches from the back, so of two contacts with the same id the later one wins. The result is a
// copy and stays good if `users` changes.
User MessagesAppData::GetUser(const std::string& id) const {
    const auto found = std::find_if(users.rbegin(), users.rend(),
                                    [&](const User& user) { return user.userId == id; });
    return found == users.rend() ? User{} : *found;
}

// The pointer leads into `dialogs`, so it holds only while this data lives and the vector is not
// changed.
const Dialog* MessagesAppData::GetDialog(const std::string& id) const {
    const auto found = std::find_if(dialogs.begin(), dialogs.end(),
                                    [&](const Dialog& dialog) { return dialog.dialogID == id; });
    return found == dialogs.end() ? nullptr : &*found;
}

// Puzzle answers first, then later groups before earlier ones, and within a group the first
// response with a matching keyword, even one without replies.
std::string MessagesAppData::GetDialogResponse(const std::string& input) const {
    if (!IsAnswer(input) || ClaimedByPuzzle(input)) return "";
    // Without a game only the groups for every level apply.
    const bool inGame = GameManager::instance != nullptr;
    const int level = inGame ? GameManager::instance->level : -1;
    for (auto group = playerDialogResponses.rbegin(); group != playerDialogResponses.rend();
         ++group) {
        // Level -1 marks a group for every level. In level 3 the groups for -1 and 3 are searched
        // and one for 2 is skipped.
        if (group->level != -1 && (!inGame || group->level != level)) continue;
        for (const PlayerDialogResponse& response : group->responsesSet) {
            // A keyword may stand anywhere in the input, in any case: "key" is found in "The KEY"
            // and also in "monkey".
            const bool matched =
                std::any_of(response.playerInput.begin(), response.playerInput.end(),
                            [&](const std::string& keyword) {
                                return Utf8::ContainsIgnoringCase(input, keyword);
                            });
            if (matched) return PickReply(response.responses);
        }
    }
    return "";
}

bool MessagesAppData::IsAnswer(std::string_view input) {
    return input.find_first_not_of(" \t\r\n\v\f") != std::string_view::npos;
}

void to_json(nlohmann::json& j, const MessagesAppData& data) {
    // Data read from a file is saved as its path alone, so changes made to the lists in memory are
    // not written.
    if (!data.path.empty()) {
        j = data.path;
        return;
    }
    j = Json(FieldCodec<MessagesAppData>::WriteRecord(&data, TypeRegistry::Get<MessagesAppData>(),
                                                      WriteContext{}));
}

void from_json(const nlohmann::json& j, MessagesAppData& data) {
    // Cleared first so that nothing of an earlier value survives; null then leaves data for which
    // IsEmpty is true.
    data = MessagesAppData{};
    if (j.is_null()) return;
    if (j.is_string()) {
        data = MessagesAppData::Load(j.get<std::string>());
        return;
    }
    // `path` stays empty here, so to_json writes the records inline again. The label only names
    // the source in warnings.
    ReadRecords(j, data, "inline messenger data");
}

}  // namespace quill
