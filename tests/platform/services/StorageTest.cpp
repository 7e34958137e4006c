/*
 * Checks file access inside the data folder: where that folder lies, how paths resolve, and what
 * is left on disk when something fails. Writes are expected to be all or nothing, so the tests
 * inject faults and then look for the old text and for stray files. Failures are expected in the
 * log with the file's path, whereas a file that simply isn't there stays quiet for reads and
 * deletes. Paths that lead out of the folder are refused by every operation tried.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempDataFolder.h"
#include "platform/services/Storage.h"

using namespace quill::platform;
namespace fs = std::filesystem;

using StorageTest = TempDataFolder;

TEST_F(StorageTest, DataPathHasNoTrailingSlashAndIsCreated) {
    // Neither folder exists yet, so the missing parent has to be created too.
    ASSERT_TRUE(Storage::SetDataFolder(folder.string() + "/nested/deeper/"));
    EXPECT_EQ(Storage::persistentDataPath(), (folder / "nested" / "deeper").string());
    EXPECT_TRUE(fs::is_directory(folder / "nested" / "deeper"));
}

TEST_F(StorageTest, DefaultFolderFollowsXdgThenHome) {
    // The values are copied into strings because setenv() may invalidate what getenv() returned.
    // The optional keeps an unset variable apart from an empty one.
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::optional<std::string> xdg =
        savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> home =
        savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    struct Case {
        const char* xdg;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Empty, relative or unset, it gives way to
    // .local/share under HOME.
    const Case cases[] = {{"/data/xdg", "/data/xdg/quillmire"},
                          {"", "/home/player/.local/share/quillmire"},
                          {"relative/dir", "/home/player/.local/share/quillmire"},
                          {nullptr, "/home/player/.local/share/quillmire"}};
    ::setenv("HOME", "/home/player", 1);
    for (const auto& test : cases) {
        if (test.xdg)
            ::setenv("XDG_DATA_HOME", test.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // Must not become an ASSERT, which would leave the test here and skip restoring the
        // environment below.
        EXPECT_EQ(Storage::DefaultDataFolder(), fs::path(test.expected))
            << (test.xdg ? test.xdg : "(unset)");
    }
    // The environment belongs to the whole process, so later tests would see the changed values; a
    // variable that was unset has to be unset again.
    if (xdg)
        ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (home)
        ::setenv("HOME", home->c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(StorageTest, RelativeAndAbsolutePathsNameTheSameFile) {
    // The explicit length is needed because the text contains a zero byte, where a plain C string
    // would end after 8 bytes. The full 16 are 7 for "level 4", the newline, the zero, 6 for
    // "binary" and the last byte.
    const std::string text = std::string("level 4\n\0binary\xff", 16);
    ASSERT_TRUE(Storage::WriteAllText("save.dat", text));
    EXPECT_EQ(Storage::ReadAllText(Storage::persistentDataPath() + "/save.dat"), text);
    EXPECT_TRUE(Storage::Exists(folder / "save.dat"));
    EXPECT_EQ(Storage::FileSize("save.dat"), text.size());

    // The folders slots/1 don't exist yet; writing creates them.
    ASSERT_TRUE(Storage::WriteAllText(Storage::persistentDataPath() + "/slots/1/save.dat", "one"));
    EXPECT_EQ(Storage::ReadAllText("slots/1/save.dat"), "one");
    // Dot-dot is fine as long as the resolved path stays inside the folder.
    EXPECT_EQ(Storage::ReadAllText("slots/../save.dat"), text);

    ASSERT_TRUE(Storage::WriteAllText("save.dat", "level 5"));
    EXPECT_EQ(Storage::ReadAllText("save.dat"), "level 5");
    // Overwriting leaves no temporary file beside the new one.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"save.dat", "slots"}));
}

TEST_F(StorageTest, MissingFileIsQuietlyAbsent) {
    EXPECT_FALSE(Storage::Exists("save.dat"));
    EXPECT_EQ(Storage::ReadAllText("save.dat"), std::nullopt);
    EXPECT_EQ(Storage::ReadAllText("nowhere/save.dat"), std::nullopt);
    EXPECT_EQ(Storage::FileSize("save.dat"), std::nullopt);
    // Deleting what isn't there counts as success, since the file is gone either way.
    EXPECT_TRUE(Storage::Delete("save.dat"));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(StorageTest, UnreadableFileIsLoggedByName) {
    // A folder under the file's name exists but can't be read as a file, which makes it an error
    // to log and not just a missing file.
    fs::create_directory(folder / "save.dat");
    EXPECT_EQ(Storage::ReadAllText("save.dat"), std::nullopt);
    EXPECT_TRUE(Logged((folder / "save.dat").string()));
}

TEST_F(StorageTest, InterruptedWriteKeepsTheOldFileAndLeavesNoTemp) {
    struct Case {
        Storage::WriteFault fault;
        std::size_t bytes;
    };
    const Case cases[] = {{Storage::WriteFault::AtWrite, 0},
                          {Storage::WriteFault::AtWrite, 5},
                          {Storage::WriteFault::AtSync, 0},
                          {Storage::WriteFault::BeforeRename, 0}};
    const std::string newText = "the new save, longer than the old one";
    for (const auto& test : cases) {
        // Packs both values into one number to tell the cases apart: a fault numbered 1 with 5
        // bytes shows as 105.
        SCOPED_TRACE(static_cast<int>(test.fault) * 100 + static_cast<int>(test.bytes));
        ASSERT_TRUE(Storage::WriteAllText("save.dat", "old save"));
        Log::Clear();

        Storage::Testing::FailNextWrite(test.fault, test.bytes);
        EXPECT_FALSE(Storage::WriteAllText("save.dat", newText));
        EXPECT_EQ(Storage::ReadAllText("save.dat"), "old save");
        EXPECT_EQ(Listing(), std::vector<std::string>{"save.dat"});
        EXPECT_TRUE(Logged((folder / "save.dat").string()));

        // A fault serves for one write only, so it is armed again. This time there is no old file,
        // and a failed write must leave nothing under the new name.
        Storage::Testing::FailNextWrite(test.fault, test.bytes);
        EXPECT_FALSE(Storage::WriteAllText("fresh.dat", newText));
        EXPECT_FALSE(Storage::Exists("fresh.dat"));
        EXPECT_EQ(Listing(), std::vector<std::string>{"save.dat"});

        // The fault is spent: the next write goes through.
        EXPECT_TRUE(Storage::WriteAllText("save.dat", newText));
        EXPECT_EQ(Storage::ReadAllText("save.dat"), newText);
    }
}

TEST_F(StorageTest, WriteOntoAFolderFailsCleanly) {
    fs::create_directory(folder / "save.dat");
    EXPECT_FALSE(Storage::WriteAllText("save.dat", "text"));
    EXPECT_TRUE(Logged((folder / "save.dat").string()));
    // The folder is still there and no temporary file was left beside it.
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.dat"});
}

TEST_F(StorageTest, PathsOutsideTheDataFolderAreRefused) {
    // Begins with the data folder's own path, so comparing the paths as plain text would take it
    // for something inside.
    const fs::path sibling = folder.string() + "-other";
    // The last three, "", "." and "slots/..", resolve to the data folder itself, which is refused
    // as well because it is not a file in it.
    const std::string cases[] = {
        "../escape.dat", "slots/../../escape.dat", (sibling / "x").string(), "/etc/passwd", "", ".",
        "slots/.."};
    fs::create_directories(sibling);
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        // Cleared for each path, so that the count below covers this path alone.
        Log::Clear();
        EXPECT_FALSE(Storage::WriteAllText(path, "x"));
        EXPECT_FALSE(Storage::Exists(path));
        EXPECT_EQ(Storage::ReadAllText(path), std::nullopt);
        EXPECT_FALSE(Storage::Truncate(path));
        EXPECT_FALSE(Storage::Delete(path));
        EXPECT_FALSE(Storage::Copy(path, "copy.dat"));
        EXPECT_FALSE(Storage::Rename("save.dat", path));
        EXPECT_EQ(Storage::FileSize(path), std::nullopt);
        // Eight calls were made, and each refusal logs one line, even from Exists(), which is
        // otherwise quiet.
        EXPECT_EQ(Log::Lines().size(), 8u);
        EXPECT_TRUE(Logged("'" + path + "'"));
    }
    EXPECT_TRUE(fs::is_empty(sibling));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.dat"));
    EXPECT_TRUE(fs::exists("/etc/passwd"));
    // Lies beside the data folder, not in it, so the test removes it itself.
    fs::remove_all(sibling);
}

TEST_F(StorageTest, TruncateLeavesAnEmptyFile) {
    ASSERT_TRUE(Storage::WriteAllText("save.dat", "level 9"));
    // The file stays, with a size of 0, whereas Delete() would remove it.
    EXPECT_TRUE(Storage::Truncate("save.dat"));
    EXPECT_TRUE(Storage::Exists("save.dat"));
    EXPECT_EQ(Storage::FileSize("save.dat"), 0u);

    ASSERT_TRUE(Storage::WriteAllText("other.dat", "kept"));
    // Truncating goes through the same replace-by-rename as a write, so a fault before the rename
    // leaves the old text whole.
    Storage::Testing::FailNextWrite(Storage::WriteFault::BeforeRename);
    EXPECT_FALSE(Storage::Truncate("other.dat"));
    EXPECT_EQ(Storage::ReadAllText("other.dat"), "kept");
}

TEST_F(StorageTest, UnreadableSaveIsKeptBesideTheOriginal) {
    ASSERT_TRUE(Storage::WriteAllText("save.dat", "{broken"));
    EXPECT_TRUE(Storage::Copy("save.dat", "save.dat.bad"));
    EXPECT_EQ(Storage::ReadAllText("save.dat.bad"), "{broken");
    EXPECT_EQ(Storage::ReadAllText("save.dat"), "{broken");

    ASSERT_TRUE(Storage::WriteAllText("save.dat", "{also broken"));
    // Renaming onto an existing file replaces it: the "{broken" copy made above gives way to the
    // newer text.
    EXPECT_TRUE(Storage::Rename("save.dat", "save.dat.bad"));
    EXPECT_FALSE(Storage::Exists("save.dat"));
    EXPECT_EQ(Storage::ReadAllText("save.dat.bad"), "{also broken");

    EXPECT_TRUE(Storage::Delete("save.dat.bad"));
    EXPECT_FALSE(Storage::Exists("save.dat.bad"));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(StorageTest, CopyOrRenameOfAMissingFileIsLogged) {
    // Unlike Delete(), these need their source, so a missing one is a failure, logged once per
    // call, and no target file appears.
    EXPECT_FALSE(Storage::Copy("save.dat", "save.dat.bad"));
    EXPECT_FALSE(Storage::Rename("save.dat", "save.dat.bad"));
    EXPECT_EQ(Log::Lines().size(), 2u);
    EXPECT_TRUE(Logged((folder / "save.dat").string()));
    EXPECT_FALSE(Storage::Exists("save.dat.bad"));
}
