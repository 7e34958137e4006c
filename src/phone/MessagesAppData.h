// The messenger's content asset: contacts, scripted dialogs, and the answers the contacts
// reply to. Read-only while the game runs. Scene data names it by its file inside the
// content folder or holds it inline; the messenger falls back to the asset "MessagesAppData".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "phone/Dialog.h"
#include "phone/PlayerDialogResponseGroup.h"
#include "phone/User.h"

namespace quill {

struct MessagesAppData {
    std::vector<User> users;
    std::vector<PlayerDialogResponseGroup> playerDialogResponses;  // searched last to first
    std::vector<Dialog> dialogs;
    std::string path;  // the file it was read from; empty for inline data

    static constexpr std::string_view assetName = "MessagesAppData";
    static constexpr std::string_view assetFile = "messenger.json";

    // The content asset of that name; empty (and logged) for a name no asset has.
    static MessagesAppData LoadAsset(std::string_view name);
    // The asset at `path` inside the content folder; empty (and logged) when unreadable.
    static MessagesAppData Load(const std::string& path);
    // Neither read from a file nor given inline: the scene did not set it.
    bool IsEmpty() const;

    // The last contact with this id; a blank contact when none has it.
    User GetUser(const std::string& id) const;
    // The first dialog with exactly this id; null when none has it.
    const Dialog* GetDialog(const std::string& id) const;
    // A contact's reply to the player's answer, translated; "" when the current puzzle claims
    // the answer, nothing matches, or the input is no answer at all.
    std::string GetDialogResponse(const std::string& input) const;

    // False for empty input and for input of white space and line breaks only.
    static bool IsAnswer(std::string_view input);
};

void to_json(nlohmann::json& j, const MessagesAppData& data);
void from_json(const nlohmann::json& j, MessagesAppData& data);

}  // namespace quill
