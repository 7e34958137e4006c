/*
 * Turns conversations into their saved form and back. Write works on the copies Filtered makes, so
 * the running chats keep their discarded messages and read flags, while Read builds new chats and
 * leaves out malformed elements.
 */
#include "phone/ChatSave.h"

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"

namespace quill {

using namespace platform;

std::vector<ChatLog> ChatSave::Filtered(const std::vector<ChatLog>& chats) {
    std::vector<ChatLog> copies;
    copies.reserve(chats.size());
    for (const ChatLog& chat : chats) {
        ChatLog copy = chat;
        copy.messages.clear();
        for (const ChatMessage& message : chat.messages) {
            if (message.discard) continue;
            copy.messages.push_back(message);
            // Marks the copy only; the message in the running chat keeps its own flag.
            copy.messages.back().read = true;
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

std::vector<OrderedJson> ChatSave::Write(const std::vector<ChatLog>& chats) {
    std::vector<OrderedJson> written;
    for (const ChatLog& chat : Filtered(chats))
        written.push_back(FieldCodec<ChatLog>::Write(chat, WriteContext{}));
    return written;
}

std::vector<ChatLog> ChatSave::Read(const std::vector<OrderedJson>& chats,
                                    const std::string& file) {
    std::vector<ChatLog> read;
    for (size_t i = 0; i < chats.size(); ++i) {
        // The index counts the saved elements, skipped ones included, so it can be higher than the
        // chat's place in the result.
        const std::string where = "chats[" + std::to_string(i) + "]";
        if (!chats[i].is_object()) {
            Log::Info("{}: {} is not a conversation, skipped", file, where);
            continue;
        }
        ReadContext context;
        context.file = file;
        context.objectPath = where;
        ChatLog chat;
        FieldCodec<ChatLog>::Read(Json(chats[i]), chat, context);
        // Write stores this field with the others; left in, the next InvokeDialogEvent on the open
        // chat would fire it.
        chat.dialogEvent.clear();
        read.push_back(std::move(chat));
    }
    return read;
}

}  // namespace quill
