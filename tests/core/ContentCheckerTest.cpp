/*
 * Runs the content checker over temporary copies of a small content folder: the clean copy must
 * give no problems, and each broken one must give its expected line. Overlay builds such a copy
 * and removes it again; Check() returns the problems as text, and Run() turns the same folder into
 * 0 or 1. The last test works on the game's source files instead, collecting the quoted keys found
 * there and looking each one up in ContentChecker::CodeKeys().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/ContentChecker.h"
#include "platform/engine/Log.h"

using quill::ContentChecker;
namespace fs = std::filesystem;

namespace {

// Holds the folder "clean" and one folder per broken case, named exactly as in the table of cases
// below.
const fs::path kFixtures = fs::path(QUILL_TEST_FIXTURES) / "content";

// One problem per line, for the failure messages.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The clean folder with one case's files laid over it: each case folder holds only what it
// breaks.
class Overlay {
public:
    // The case name is part of the folder name, so two cases never share a folder within a run.
    explicit Overlay(const std::string& name)
        : root_(fs::temp_directory_path() /
                ("quill-content-" + name + "-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        // Leftovers have to go first: the copy below does not allow overwriting, so it would throw
        // on a file that is already there.
        fs::remove_all(root_);
        fs::copy(kFixtures / "clean", root_, fs::copy_options::recursive);
        // The clean case has nothing to lay over. For the others a file of the same name replaces
        // the clean one, and the rest of the clean folder stays.
        if (name != "clean")
            fs::copy(kFixtures / name, root_,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The folder goes with the object, so a path taken from root() is of no use after that.
    ~Overlay() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

}  // namespace

TEST(ContentChecker, CleanFolderHasNoProblems) {
    quill::platform::Log::SetEcho(false);
    Overlay content("clean");
    const auto problems = ContentChecker::Check(content.root());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    EXPECT_EQ(ContentChecker::Run(content.root()), 0);
}

TEST(ContentChecker, NamesEachProblemWithItsFileAndObject) {
    quill::platform::Log::SetEcho(false);
    // The first entry is the case folder, the second the text wanted: the file, the object's path
    // and the problem. A change to the checker's wording has to be made here too.
    const std::pair<const char*, const char*> cases[] = {
        {"missing_key", "cellar.json: /Gameplay/Puzzles/Cellar/Sign: /ui_sing has no EN text"},
        {"empty_translation",
         "cellar.json: /Gameplay/Puzzles/Cellar/Sign: /ui_sign has an empty DE text"},
        {"dangling_reference",
         "cellar.json: /Gameplay/Puzzles/Cellar/Box: reference not found: "
         "/Gameplay/Puzzles/Cellar/Crate"},
        {"missing_sprite",
         "cellar.json: /Gameplay/Puzzles/Cellar/Box: sprite names sprites/crate.png, which is "
         "not in the content folder"},
        {"missing_sound",
         "cellar.json: /Gameplay/Puzzles/Cellar/Box: clip names audio/squeak.wav, which is not "
         "in the content folder"},
        {"no_way_out", "cellar.json: /Gameplay/Puzzles/Cellar: level 0 has no way out"},
        {"missing_dialog", "cellar.json: /Gameplay/Puzzles/Cellar/Box: no dialog \"goodbye\""},
        {"missing_contact", "messenger.json: /Phone/Messages: no contact \"mara\""},
        {"missing_include", "game.json: /Gameplay/Puzzles: cannot read included file attic.json"},
        {"no_player_start",
         "cellar.json: /Gameplay/Puzzles/Cellar: level 0 has no \"Player Start\""},
        {"no_hint",
         "cellar.json: /Gameplay/Puzzles/Cellar: level 0 has no hints: /h0000 has no text"},
        {"hints_from_one",
         "cellar.json: /Gameplay/Puzzles/Cellar: level 0's hints start at /h0001"},
    };
    for (auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        // Made inside the loop, so each case starts from a new clean copy and its folder is gone
        // before the next one.
        Overlay content(name);
        const auto problems = ContentChecker::Check(content.root());
        // A part of one line is enough, and other problems may stand beside it, as one broken file
        // can cause several.
        const bool found = std::any_of(
            problems.begin(), problems.end(),
            [&](const std::string& line) { return line.find(expected) != std::string::npos; });
        EXPECT_TRUE(found) << "wanted: " << expected << "\ngot:\n" << Joined(problems);
        EXPECT_EQ(ContentChecker::Run(content.root()), 1);
    }
}

// The checker's list of the code's own keys holds every key the game's sources look up.
TEST(ContentChecker, CodeKeysCoverEveryKeyInTheSources) {
    // The longer raw string delimiter is needed because the pattern itself contains )" and would
    // end a plain one. It takes a whole quoted word such as "/ui_sign", but not
    // "/Gameplay/Puzzles", which has capitals and a second slash. The group leaves out the quotes.
    const std::regex key(R"re("(/[a-z][a-z0-9_]*)")re");
    // Matches lines that start as a comment; a comment behind code on the same line is still
    // searched.
    const std::regex comment(R"(^\s*//)");
    const auto& listed = ContentChecker::CodeKeys();
    const fs::path sources = fs::path(QUILL_SOURCE_DIR) / "src";
    // A set, so a key used several times in one file is reported once, and the report comes out
    // sorted.
    std::set<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || path.filename() == "ContentChecker.cpp") continue;
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        // The engine layer shows no translated text of its own.
        if (path.lexically_relative(sources).begin()->string() == "platform") continue;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, comment)) continue;
            // Goes through every match, as one line of code may hold more than one key.
            for (std::sregex_iterator it(line.begin(), line.end(), key), end; it != end; ++it) {
                const std::string found = (*it)[1];
                if (std::find(listed.begin(), listed.end(), found) == listed.end())
                    missing.insert(found + " in " + path.filename().string());
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << Joined({missing.begin(), missing.end()});
}
