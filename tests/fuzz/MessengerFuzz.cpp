// The messenger's content asset: read as the game reads messenger.json, written inline and
// read again to the same records, then played: every dialog started in a messenger and run
// until its messages have arrived, and every answer keyword put to it.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "JsonMutator.h"
#include "phone/AppMessenger.h"
#include "phone/MessagesAppData.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

using namespace quill;
using namespace quill::fuzz;
using namespace quill::platform;

namespace {

void RoundTrip(MessagesAppData data) {
    data.path.clear();
    const nlohmann::json inline_ = data;
    const auto again = inline_.get<MessagesAppData>();
    if (nlohmann::json(again) != inline_)
        Fail("the messenger data changes when written and read: " + inline_.dump());
}

// Enough frames of a second each for a dialog of the bundled kind to run its course; enough
// dialogs for every way they follow one another, and no more, so that each input runs fast.
constexpr int kFrames = 30;
constexpr std::size_t kDialogs = 8;

// A messenger without a chat view, which falls back to the content asset as the game's does.
void Play(const MessagesAppData& data) {
    Scene& scene = Engine::NewScene();
    GameObject* phone = scene.CreateGameObject("Messages");
    auto* messenger = phone->AddComponent<AppMessenger>();
    for (std::size_t i = 0; i < data.dialogs.size() && i < kDialogs; ++i) {
        messenger->LoadDialog(data.dialogs[i].dialogID);
        for (int frame = 0; frame < kFrames; ++frame) Engine::Frame(1.0f);
    }
    for (const PlayerDialogResponseGroup& group : data.playerDialogResponses) {
        for (const PlayerDialogResponse& response : group.responsesSet) {
            for (const std::string& keyword : response.playerInput) data.GetDialogResponse(keyword);
        }
    }
    for (const User& user : data.users) data.GetUser(user.userId);
    EndInput();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Content::SetRoot(Folder("content"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshApp();
    WriteFile(Content::Root() / MessagesAppData::assetFile, AsText(data, size));
    const MessagesAppData messages = MessagesAppData::LoadAsset(MessagesAppData::assetName);
    RoundTrip(messages);
    Play(messages);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    return quill::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}
