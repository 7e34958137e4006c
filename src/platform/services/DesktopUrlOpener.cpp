/*
 * Starts the desktop's opener program as a child process for each link and keeps its process id
 * until it has been reaped. Open and the destructor collect finished children without blocking,
 * while WaitForOpeners blocks until the children it still holds have ended.
 */
#include "platform/services/DesktopUrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/services/Recorder.h"

extern char** environ;

namespace quill::platform {

namespace {

// The opener's chatter must not mix into the engine log on standard output.
class QuietActions {
public:
    QuietActions() {
        posix_spawn_file_actions_init(&actions);
        for (int fd : {0, 1, 2})
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                             fd == 0 ? O_RDONLY : O_WRONLY, 0);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        // A spawned child inherits the caller's signal mask; the empty set keeps signals blocked
        // here from staying blocked in the opener.
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    ~QuietActions() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::vector<std::string> command)
    : command_(std::move(command)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    ReapFinished();
}

bool DesktopUrlOpener::Open(const std::string& url) {
    ReapFinished();
    Recorder::Record("url", url);
    if (command_.empty()) {
        Log::Info("UrlOpener: no opener program to open {}", url);
        return false;
    }
    lastArguments_ = command_;
    lastArguments_.push_back(url);
    // The pointers refer into lastArguments_, so they are taken after the link is appended and
    // that vector must stay unchanged until the spawn returns. The list ends with a null pointer,
    // as exec requires.
    std::vector<char*> argv;
    for (std::string& argument : lastArguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);

    QuietActions quiet;
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, argv[0], &quiet.actions, &quiet.attributes, argv.data(), environ);
    // posix_spawnp returns the error number itself and does not report through errno. Success
    // means the child was started, not that the link was shown.
    if (error != 0) {
        Log::Info("UrlOpener: could not start {}: {}", command_.front(),
                  std::error_code(error, std::generic_category()).message());
        return false;
    }
    children_.push_back(child);
    return true;
}

void DesktopUrlOpener::WaitForOpeners() {
    for (pid_t child : children_) {
        // A signal can interrupt the wait, so EINTR tries again; another error ends the wait for
        // that child.
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

void DesktopUrlOpener::ReapFinished() {
    // With WNOHANG, waitpid gives 0 while the child still runs, so only those are kept. A process
    // id means it was reaped just now, and -1 that there is nothing left to wait for.
    std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace quill::platform
