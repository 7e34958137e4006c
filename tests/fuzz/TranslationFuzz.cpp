// The translation file as the game loads it: the localization manager of the bundled game
// (English and German) reads it, and every key it holds is translated and laid out as a
// label's rich text would be.
#include "FuzzSupport.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"
#include "presentation/LocalizationManager.h"

using namespace quill;
using namespace quill::fuzz;
using namespace quill::platform;

namespace {

constexpr std::string_view kScene = R"({ "format": "quillmire-scene/1", "objects": [
    { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
        "localizationFile": "translations.csv",
        "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] } ] })";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Content::SetRoot(Folder("content"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshApp();
    WriteFile(Content::Root() / "translations.csv", AsText(data, size));
    Scene& scene = Engine::NewScene();
    std::string error;
    if (!SceneLoader::LoadText(scene, kScene, "translation-fuzz.json", &error)) Fail(error);
    LocalizationManager* manager = LocalizationManager::instance;
    if (!manager) Fail("no LocalizationManager");
    for (const std::string& lang : manager->GetLanguageList()) {
        manager->ChangeLanguage(lang);
        for (const TranslationData& language : manager->translationData) {
            for (const TranslationRecord& record : language.translationRecords) {
                const std::string text = LocalizationManager::Translate("/" + record.id);
                Utf8::Decode(RichText::PlainText(text));
            }
        }
    }
    EndInput();
    return 0;
}
