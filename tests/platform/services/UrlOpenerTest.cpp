/*
 * Checks which links may leave the program and how the desktop opener starts its command. Links go
 * in through UrlOpener::Open or Application::OpenURL, and the outcome is read from the return
 * value, the Recorder and the Log. Those two are shared state, so SetUp empties them before a
 * test, and TearDown drops the backend that a test installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/services/Application.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/Recorder.h"
#include "platform/services/UrlOpener.h"

namespace quill::platform {

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Recorder::Clear();
    }
    void TearDown() override {
        UrlOpener::SetBackend(nullptr);
        Log::SetEcho(true);
    }
    // Keeps a handle on the desktop opener while UrlOpener owns it.
    static DesktopUrlOpener& UseDesktop(std::vector<std::string> command) {
        auto opener = std::make_unique<DesktopUrlOpener>(std::move(command));
        // The reference is taken before the move; moving the pointer leaves the object in place,
        // so the handle works until the backend is replaced.
        DesktopUrlOpener& handle = *opener;
        UrlOpener::SetBackend(std::move(opener));
        return handle;
    }
};

}  // namespace

TEST_F(UrlOpenerTest, OnlyWebLinksLeaveTheGame) {
    // The scheme matches in any case, "//" and a host must follow it, and a space or line break
    // anywhere refuses the link.
    const std::pair<const char*, bool> cases[] = {
        {"https://quillmire.example/store", true},
        {"http://quillmire.example", true},
        {"HTTPS://Quillmire.Example/Contact?from=game#top", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:maker@quillmire.example", false},
        {"ftp://quillmire.example", false},
        {"quillmire.example", false},
        {"https://", false},
        {"https:quillmire.example", false},
        {" https://quillmire.example", false},
        {"https://quillmire.example/a b", false},
        {"https://quillmire.example/\n--help", false},
        {"", false},
    };
    for (const auto& [url, opened] : cases) {
        // Cleared per row, so one record or one log line can be pinned to this link.
        Recorder::Clear();
        Log::Clear();
        EXPECT_EQ(UrlOpener::Open(url), opened) << url;
        EXPECT_EQ(Recorder::Count("url"), opened ? 1 : 0) << url;
        EXPECT_EQ(Log::Lines().size(), opened ? 0u : 1u) << url;
        if (opened) {
            EXPECT_EQ(Recorder::Entries()[0].value, url);
        }
    }
    EXPECT_TRUE(Application::OpenURL("https://quillmire.example"));
    EXPECT_FALSE(Application::OpenURL("steam://run/1"));
    EXPECT_EQ(Log::Lines().back(),
              "UrlOpener: refused to open 'steam://run/1': only http and https links are opened");
}

TEST_F(UrlOpenerTest, TheDesktopOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    const auto marker =
        std::filesystem::temp_directory_path() / ("quill-url-" + std::to_string(::getpid()));
    // A marker left from an earlier run would make the final check fail.
    std::filesystem::remove(marker);
    // Every shell would run the substitution; an argument vector passes it on as text.
    const std::string url = "https://quillmire.example/?q=$(touch${IFS}" + marker.string() +
                            ")&x=`touch${IFS}" + marker.string() + "`;touch${IFS}" +
                            marker.string();
    // The command "true" ignores its arguments and exits at once, so no browser opens.
    DesktopUrlOpener& opener = UseDesktop({"true", "--"});
    ASSERT_TRUE(UrlOpener::Open(url));
    // Without waiting, a marker created late by the child process would go unnoticed.
    opener.WaitForOpeners();
    EXPECT_EQ(opener.lastArguments(), (std::vector<std::string>{"true", "--", url}));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(Recorder::Count("url", url), 1);
}

// A command that cannot be started makes Open return false and logs the path with the system's
// error text.
TEST_F(UrlOpenerTest, AMissingOpenerIsLogged) {
    UseDesktop({"/nonexistent/xdg-open"});
    EXPECT_FALSE(UrlOpener::Open("https://quillmire.example"));
    EXPECT_EQ(Log::Lines().back(),
              "UrlOpener: could not start /nonexistent/xdg-open: No such file or directory");
}

}  // namespace quill::platform
