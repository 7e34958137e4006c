/*
 * Loads a localization manager with a small translation table and checks lookup, switching
 * language and the change signal. The fixture points the content root at the test files for the
 * length of a test and puts the old root back afterwards. Each test starts in English, the first
 * of the two listed languages.
 */
#include "../core/CoreTestSupport.h"
#include "platform/services/Content.h"
#include "presentation/LocalizationManager.h"

namespace quill::testing {

using namespace platform;

class Localization : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previousRoot = Content::Root();
        // Must come before Load, because the manager reads its table by a path under this root.
        Content::SetRoot(QUILL_TEST_FIXTURES);
        Load(R"({ "name": "Localization", "components": [ { "type": "LocalizationManager",
                  "localizationFile": "translations_test.csv", "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] })");
        manager = LocalizationManager::instance.get();
    }
    void TearDown() override {
        Content::SetRoot(previousRoot);
        GameTest::TearDown();
    }
    std::filesystem::path previousRoot;
    // Borrowed from the scene, so it is not to be used after TearDown.
    LocalizationManager* manager = nullptr;
};

TEST_F(Localization, LooksUpKeysInTheCurrentLanguageAndLeavesOtherTextAlone) {
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(Logged("Languages: EN DE "));
    // A leading slash marks a key, and text after a second slash is ignored. An unknown key gives
    // empty text, while words without the slash come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"/ui_nothing", "Nothing found"}, {"/ui_nothing/anything after", "Nothing found"},
        {"/lines", "one\ntwo"},           {"/missing", ""},
        {"plain words", "plain words"},   {"", ""}};
    for (auto& [id, shown] : cases) EXPECT_EQ(manager->GetTranslation(id), shown) << id;
}

TEST_F(Localization, SwitchesOnlyToListedLanguagesAndTellsSubscribers) {
    std::vector<std::string> told;
    LocalizationManager::OnLanguageChange.Subscribe(
        manager, [&](std::string code) { told.push_back(code); });
    manager->ChangeLanguage("FR");
    EXPECT_TRUE(told.empty());
    manager->ChangeLanguage("DE");
    EXPECT_EQ(told, (std::vector<std::string>{"DE"}));
    EXPECT_EQ(manager->GetTranslation("/ui_nothing"), "Nichts gefunden");
    // Set directly, this skips the check in ChangeLanguage that turned "FR" away, so the lookup
    // has to cope by itself.
    manager->currentLanguage = "XX";
    EXPECT_EQ(manager->GetTranslation("/ui_nothing"), "Nothing found")
        << "an unknown language uses the first";
    EXPECT_EQ(manager->GetLanguageList(), (std::vector<std::string>{"EN", "DE"}));
}

}  // namespace quill::testing
