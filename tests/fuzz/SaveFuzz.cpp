// The save file through the game's whole read path: the record, the conversations the
// messenger restores from it, the save written from them, and that save read again. A save
// the game wrote reads back as itself, and the game reading any save writes one it can read.
#include "FuzzSupport.h"
#include "JsonMutator.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "phone/ChatSave.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/services/JsonRecord.h"

using namespace quill;
using namespace quill::fuzz;
using namespace quill::platform;

namespace {

// What GameManager::SavePlayerData writes after the messenger restored the chats.
std::string Rewritten(const SaveData& save) {
    SaveData next = save;
    next.chats = ChatSave::Write(ChatSave::Read(save.chats));
    return JsonRecord::Write(next);
}

void RoundTrip(std::string_view text) {
    const auto save = JsonRecord::Read<SaveData>(text);
    if (!save) return;
    const std::string written = Rewritten(*save);
    std::string error;
    const auto again = JsonRecord::Read<SaveData>(written, &error);
    if (!again) Fail("the written save does not read back (" + error + "): " + written);
    if (Rewritten(*again) != written) Fail("the written save changes when read: " + written);
}

constexpr std::string_view kScene = R"({ "format": "quillmire-scene/1", "objects": [
    { "name": "GameManager", "components": [ { "type": "GameManager", "level": -1 } ] },
    { "name": "Messages", "components": [ { "type": "AppMessenger", "data": "messenger.json" } ] }
] })";

// The game starting with this save.dat, running two frames and saving.
void InTheGame(std::string_view text) {
    FreshApp();
    if (!Storage::WriteAllText("save.dat", text)) Fail("cannot write save.dat");
    Scene& scene = Engine::NewScene();
    std::string error;
    if (!SceneLoader::LoadText(scene, kScene, "save-fuzz.json", &error)) Fail(error);
    Engine::Frame(1.0f / 60.0f);
    Engine::Frame(1.0f / 60.0f);
    if (!GameManager::instance) Fail("no GameManager");
    GameManager::instance->SavePlayerData();
    const auto written = Storage::ReadAllText("save.dat");
    if (!written) Fail("no save.dat written");
    if (!JsonRecord::Read<SaveData>(*written, &error))
        Fail("the game wrote a save it cannot read (" + error + "): " + *written);
    EndInput();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseGameContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    RoundTrip(text);
    InTheGame(text);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    return quill::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}
