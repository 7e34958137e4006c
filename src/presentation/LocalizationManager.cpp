/*
 * Holds the translation tables and answers lookups in the current language. Awake fills one table
 * per language listed in the scene data from the translation file, and Start takes over the
 * language saved in the options. Lookups go through the static Translate, which works without a
 * manager too. ChangeLanguage stores the new code and then raises OnLanguageChange, on which
 * labels translate themselves again.
 */
#include "presentation/LocalizationManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Content.h"
#include "presentation/TranslationFile.h"

namespace quill {

using namespace platform;

QUILL_RECORD(TranslationRecord) {
    type.Field("id", &TranslationRecord::id).Field("text", &TranslationRecord::text);
}

QUILL_RECORD(TranslationData) {
    type.Field("lang", &TranslationData::lang)
        .Field("translationRecords", &TranslationData::translationRecords)
        .Field("translationsTable", &TranslationData::translationsTable);
}

QUILL_TYPE(LocalizationManager, Behaviour) {
    type.Priority(-900)
        .Field("currentLanguage", &LocalizationManager::currentLanguage)
        .Field("localizationFile", &LocalizationManager::localizationFile)
        .Field("translationData", &LocalizationManager::translationData)
        .Method("ChangeLanguage", &LocalizationManager::ChangeLanguage)
        .Method("CheckTranslation", &LocalizationManager::CheckTranslation);
}

namespace {
// The variable exists for its initialiser, which registers the hook as the program loads. The
// signal is static and outlives the scene objects, so an app reset has to empty it of their
// subscriptions.
[[maybe_unused]] const bool resetOnRestart = [] {
    Engine::AddAppResetHook([] { LocalizationManager::OnLanguageChange.Clear(); });
    return true;
}();
}  // namespace

void LocalizationManager::Awake() {
    instance = this;
    std::string codes;
    for (const TranslationData& language : translationData) codes += language.lang + " ";
    Log::Write("Languages: " + codes);
    // Only the language codes and their order are kept from the scene data. The tables must be
    // empty before loading, because Load keeps the first entry of a key and would pass over the
    // file's.
    for (TranslationData& language : translationData) {
        language.translationRecords.clear();
        language.translationsTable.clear();
    }
    const auto text = Content::ReadText(localizationFile);
    if (!text) {
        Log::Info("LocalizationManager: cannot read the translation file {}", localizationFile);
        return;
    }
    TranslationFile::Load(*text, localizationFile, translationData);
}

void LocalizationManager::Start() {
    if (GameManager::instance) currentLanguage = GameManager::instance->options.lang;
}

// The key ends at a second slash, if there is one: "/start/Begin" looks up "start", as "/start"
// does. A key without an entry gives an empty string, while text without a leading slash comes
// back unchanged.
std::string LocalizationManager::GetTranslation(const std::string& id) const {
    if (id.empty() || id.front() != '/') return id;
    const size_t end = id.find('/', 1);
    const std::string key = id.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    if (translationData.empty()) return "";
    auto language =
        std::find_if(translationData.begin(), translationData.end(),
                     [&](const TranslationData& data) { return data.lang == currentLanguage; });
    // A current language that is not in the list falls back to the first one.
    if (language == translationData.end()) language = translationData.begin();
    auto it = language->translationsTable.find(key);
    // The table keeps escapes as the file wrote them; they are resolved here, at each lookup.
    return it == language->translationsTable.end() ? "" : TranslationFile::Unescape(it->second);
}

std::vector<std::string> LocalizationManager::GetLanguageList() const {
    std::vector<std::string> codes;
    for (const TranslationData& language : translationData) codes.push_back(language.lang);
    return codes;
}

void LocalizationManager::ChangeLanguage(const std::string& lang) {
    const auto codes = GetLanguageList();
    // An unlisted code changes nothing and raises no signal.
    if (std::find(codes.begin(), codes.end(), lang) == codes.end()) return;
    // Both copies of the language are set before the signal, since its subscribers call Translate
    // and must find the new one.
    currentLanguage = lang;
    if (GameManager::instance) GameManager::instance->options.lang = lang;
    OnLanguageChange.Invoke(lang);
}

void LocalizationManager::CheckTranslation(const std::string& id) const {
    Log::Write(GetTranslation(id));
}

std::string LocalizationManager::Translate(const std::string& text) {
    return instance ? instance->GetTranslation(text) : text;
}

}  // namespace quill
