/*
 * Checks the typed key-value store kept in a JSON file: values and their types survive a restart,
 * changes reach the disk at once, and damaged files are set aside. Reset() plays the part of a
 * restart, since it drops what is in memory and takes the values from the file again. Tests
 * therefore write through Preferences or place a file by hand, call Reset(), and read back.
 * FileOnDisk() looks at the file itself, past the store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "TempDataFolder.h"
#include "platform/services/Preferences.h"
#include "platform/services/Storage.h"

using namespace quill::platform;
namespace fs = std::filesystem;

class PreferencesTest : public TempDataFolder {
protected:
    // The base fixture comes first, so that Reset() loads from the test's own folder and not from
    // one used earlier.
    void SetUp() override {
        TempDataFolder::SetUp();
        Preferences::Reset();
    }

    // A missing file gives a JSON null, which differs from the empty object that DeleteAll()
    // leaves behind.
    static nlohmann::json FileOnDisk() {
        auto text = Storage::ReadAllText(Preferences::fileName);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    const float inf = std::numeric_limits<float>::infinity();
    const int ints[] = {0, 1, -7, INT_MAX, INT_MIN};
    // JSON has no number for infinity or NaN, so these need a form of their own in the file to
    // come back intact.
    const float floats[] = {0.0f, 0.1f, 2.0f, -1e-30f, 3.4e38f, inf, -inf};
    const std::string strings[] = {"", "EN", "quote \" and \\ and \n", "ünïcødé ✓"};
    for (int i = 0; i < 5; ++i) Preferences::SetInt("int" + std::to_string(i), ints[i]);
    for (int i = 0; i < 7; ++i) Preferences::SetFloat("float" + std::to_string(i), floats[i]);
    for (int i = 0; i < 4; ++i) Preferences::SetString("string" + std::to_string(i), strings[i]);
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    Preferences::Reset();

    // The defaults 42 and "x" are not among the stored values, so a lost key can't pass for a kept
    // one.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Preferences::GetInt("int" + std::to_string(i), 42), ints[i]);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Preferences::GetFloat("float" + std::to_string(i), 42.0f), floats[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Preferences::GetString("string" + std::to_string(i), "x"), strings[i]);
    // NaN is unequal even to itself, so it is checked apart from the other floats.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan", 1.0f)));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PreferencesTest, EveryChangeIsOnDiskAtOnce) {
    Preferences::SetInt("music", 1);
    Preferences::SetFloat("volume", 0.1f);
    // The float is stored in its short form: 0.1f appears as 0.1, not as 0.10000000149.
    EXPECT_EQ(FileOnDisk(), nlohmann::json::parse(R"({
        "music": {"type": "int", "value": 1},
        "volume": {"type": "float", "value": 0.1}})"));
    Preferences::DeleteKey("music");
    EXPECT_FALSE(FileOnDisk().contains("music"));
    Preferences::DeleteAll();
    // Deleting everything leaves a file with an empty object, not a missing file.
    EXPECT_EQ(FileOnDisk(), nlohmann::json::object());
}

TEST_F(PreferencesTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    Preferences::SetInt("i", 3);
    Preferences::SetFloat("f", 2.0f);
    Preferences::SetString("s", "4");
    // Reloading first makes the types come from the file rather than from memory.
    Preferences::Reset();
    // Nothing is converted, even where it would be easy: the int 3 is not read as 3.0, nor the
    // string "4" as 4.
    EXPECT_EQ(Preferences::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("f", -1), -1);
    EXPECT_EQ(Preferences::GetString("f", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("s", -1.0f), -1.0f);

    // Setting another type replaces the key.
    Preferences::SetString("i", "three");
    EXPECT_EQ(Preferences::GetInt("i", -1), -1);
    EXPECT_EQ(Preferences::GetString("i"), "three");
}

TEST_F(PreferencesTest, MissingKeysReadAsDefaults) {
    EXPECT_FALSE(Preferences::HasKey("lang"));
    EXPECT_EQ(Preferences::GetInt("music"), 0);
    EXPECT_EQ(Preferences::GetInt("music", 1), 1);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.0f);
    EXPECT_EQ(Preferences::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("lang"), "");
    EXPECT_EQ(Preferences::GetString("lang", "EN"), "EN");
    EXPECT_EQ(Preferences::GetJson("lang"), std::nullopt);
    // Reading defaults must not create the file.
    EXPECT_FALSE(Storage::Exists(Preferences::fileName));
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    // Deleting a key that isn't there does no harm to the others.
    Preferences::DeleteKey("never there");
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    Preferences::DeleteAll();
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, MalformedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // One bad entry condemns the whole file. 3000000000 is above INT_MAX (2147483647), 1e300 is
    // above the largest float (about 3.4e38), and 1e400 doesn't even fit a double. An unknown
    // type, a missing value or an extra field is refused too.
    const std::string cases[] = {
        "not json",
        "",
        "[1, 2]",
        R"({"music": 1})",
        R"({"music": {"type": "int", "value": "1"}})",
        R"({"music": {"type": "int", "value": 1.5}})",
        R"({"music": {"type": "int", "value": 3000000000}})",
        R"({"volume": {"type": "float", "value": 1e300}})",
        R"({"volume": {"type": "float", "value": 1e400}})",
        R"({"on": {"type": "bool", "value": true}})",
        R"({"lang": {"type": "string"}})",
        R"({"lang": {"type": "string", "value": "EN", "extra": 1}})",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        Log::Clear();
        ASSERT_TRUE(Storage::WriteAllText(Preferences::fileName, text));
        Preferences::Reset();

        // Checked before any key is read: Reset() itself loads the file, logs its path and moves
        // it aside.
        EXPECT_TRUE(Logged((folder / Preferences::fileName).string()));
        // The name is the same for all cases, so a newer bad file replaces the one kept before.
        EXPECT_EQ(Storage::ReadAllText("prefs.json.bad"), text);
        EXPECT_FALSE(Storage::Exists(Preferences::fileName));
        EXPECT_FALSE(Preferences::HasKey("music"));

        // The store must be usable again at once, with a fresh file that loads normally.
        Preferences::SetString("lang", "EN");
        Preferences::Reset();
        EXPECT_EQ(Preferences::GetString("lang"), "EN");
        Preferences::DeleteAll();
    }
}

TEST_F(PreferencesTest, FloatWrittenAsAWholeNumberStaysAFloat) {
    ASSERT_TRUE(Storage::WriteAllText(Preferences::fileName,
                                      R"({"volume": {"type": "float", "value": 1}})"));
    Preferences::Reset();
    // The "type" field decides, not the way the number is written, so 1 loads as a float and
    // reading it as an int gives the default.
    EXPECT_EQ(Preferences::GetFloat("volume"), 1.0f);
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
}

TEST_F(PreferencesTest, AnotherDataFolderHasItsOwnPreferences) {
    Preferences::SetInt("level", 4);
    const fs::path other = folder / "other";
    ASSERT_TRUE(Storage::SetDataFolder(other));
    // No Reset() here: changing the data folder is enough for the store to switch to the other
    // file.
    EXPECT_FALSE(Preferences::HasKey("level"));
    Preferences::SetInt("level", 9);
    ASSERT_TRUE(Storage::SetDataFolder(folder));
    // Back in the first folder the value is 4 again; the 9 went to the other file.
    EXPECT_EQ(Preferences::GetInt("level"), 4);
}

TEST_F(PreferencesTest, JsonViewMatchesTheStoredType) {
    Preferences::SetInt("gameTime", 12);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("lang", "EN");
    EXPECT_EQ(Preferences::GetJson("gameTime"), nlohmann::json(12));
    // A double 0.1, not the float widened to one, which would compare unequal.
    EXPECT_EQ(Preferences::GetJson("volume"), nlohmann::json(0.1));
    EXPECT_EQ(Preferences::GetJson("lang"), nlohmann::json("EN"));
}

TEST_F(PreferencesTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    Preferences::SetInt("music", 1);
    // The first save of "music" has already gone through, so the fault hits the one that changes
    // it to 0.
    Storage::Testing::FailNextWrite(Storage::WriteFault::AtSync);
    Preferences::SetInt("music", 0);
    EXPECT_TRUE(Logged((folder / Preferences::fileName).string()));
    // Memory keeps the new value although saving failed. After the reload the old 1 is back,
    // because the file was not touched.
    EXPECT_EQ(Preferences::GetInt("music", -1), 0);
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("music", -1), 1);
}
