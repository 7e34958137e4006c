// Hands links to the desktop's opener program (xdg-open) as one argument of an argument
// vector, never through a shell, so nothing in a link can run as a command.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace quill::platform {

class DesktopUrlOpener : public UrlOpener::Backend {
public:
    // The program and its leading arguments; the link is appended as the last argument.
    explicit DesktopUrlOpener(std::vector<std::string> command = {"xdg-open"});
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // Records the link (kind "url") and starts the opener without waiting for it.
    bool Open(const std::string& url) override;

    // The argument vector of the last opener started.
    const std::vector<std::string>& lastArguments() const { return lastArguments_; }
    // Waits for every opener started so far.
    void WaitForOpeners();

private:
    void ReapFinished();

    std::vector<std::string> command_;
    std::vector<std::string> lastArguments_;
    std::vector<pid_t> children_;
};

}  // namespace quill::platform
