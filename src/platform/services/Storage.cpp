/*
 * Turns paths into absolute ones inside a single data folder and does whole-file reads and writes
 * there with POSIX calls. Each public file operation goes through Resolve first and gives up if
 * that refuses the path. WriteAllText, Truncate and Copy all end in WriteAtomically, which fills a
 * temp file, syncs it, renames it over the target and syncs the folder, in that order. The folder
 * and the armed test fault live in one shared state, and the default folder is chosen on first
 * use.
 */
#include "platform/services/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"

namespace quill::platform {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path folder;
    bool folderSet = false;
    Storage::WriteFault fault = Storage::WriteFault::None;
    std::size_t faultBytes = 0;
    fs::path faultFile;  // empty: whichever file is written next
};

State& GetState() {
    static State state;
    return state;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Drops the slash that lexically_normal leaves at the end: /data/q/ becomes /data/q. The root /
// has no relative part and stays as it is.
fs::path WithoutTrailingSeparator(fs::path path) {
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

// SetDataFolder sets folderSet even when it cannot create the folder, so the default is looked up
// only once.
const fs::path& Folder() {
    if (!GetState().folderSet) Storage::SetDataFolder(Storage::DefaultDataFolder());
    return GetState().folder;
}

// The absolute path of a file inside the data folder, or nullopt (logged) for anything else.
std::optional<fs::path> Resolve(const fs::path& path, std::string_view operation) {
    const fs::path& folder = Folder();
    // Works on the text of the path alone, so it also serves files that do not exist yet. With the
    // folder /data/q, a/../b.dat becomes /data/q/b.dat.
    const fs::path candidate = (path.is_absolute() ? path : folder / path).lexically_normal();
    const fs::path inside = candidate.lexically_relative(folder);
    // Compares whole path parts: /data/q2/x seen from /data/q is ../q2/x and is refused, though a
    // plain prefix test would let it through.
    const bool escapes = inside.empty() || inside == "." || *inside.begin() == "..";
    if (path.empty() || escapes || !candidate.has_filename()) {
        Log::Info("Storage: refused to {} '{}': not a file inside the data folder {}", operation,
                  path.string(), folder.string());
        return std::nullopt;
    }
    return candidate;
}

// A fault fires once. While it is tied to a file, writes to other files pass by and leave it
// armed.
Storage::WriteFault TakeFault(const fs::path& target) {
    auto& state = GetState();
    if (!state.faultFile.empty() && state.faultFile != target) return Storage::WriteFault::None;
    const auto fault = state.fault;
    state.fault = Storage::WriteFault::None;
    return fault;
}

bool WriteFully(int fd, std::string_view text, Storage::WriteFault fault, std::size_t faultBytes) {
    // With ten bytes of text and a fault after four, four are written and the call then fails as
    // if the disk were full. A fault point at or past the end of the text does nothing.
    if (fault == Storage::WriteFault::AtWrite && faultBytes < text.size()) {
        text = text.substr(0, faultBytes);
    } else {
        fault = Storage::WriteFault::None;
    }
    while (!text.empty()) {
        // write may take fewer bytes than asked, so the loop goes on with what is left. EINTR
        // means a signal came before anything was written, so the same bytes are tried again.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (fault != Storage::WriteFault::AtWrite) return true;
    errno = ENOSPC;
    return false;
}

// Makes a rename or unlink in `folder` durable.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // close may change errno, and the caller reads the fsync error from it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Takes the error as a number because unlink may overwrite errno before it is logged. An empty
// temp means there is no temp file to remove.
bool WriteFailed(const fs::path& target, const fs::path& temp, std::string_view step, int error) {
    if (!temp.empty()) ::unlink(temp.c_str());
    Log::Info("Storage: could not write {}: {} failed: {}", target.string(), step,
              ErrnoText(error));
    return false;
}

bool WriteAtomically(const fs::path& target, std::string_view text) {
    const auto fault = TakeFault(target);
    const std::size_t faultBytes = GetState().faultBytes;
    // rename replaces a file atomically only within one file system, so the temp file sits beside
    // its target: a/save.dat is written as a/.save.dat.tmp.
    const fs::path folder = target.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return WriteFailed(target, {}, "creating the folder", ec.value());

    // A fixed name means a temp file orphaned by a crash is simply reused next time.
    const fs::path temp = folder / ("." + target.filename().string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return WriteFailed(target, {}, "open", errno);

    if (!WriteFully(fd, text, fault, faultBytes)) {
        const int error = errno;
        ::close(fd);
        return WriteFailed(target, temp, "write", error);
    }
    // Synced before the rename; otherwise a power cut could leave the target's name on data that
    // never reached the disk.
    const bool synced = fault != Storage::WriteFault::AtSync && ::fsync(fd) == 0;
    if (!synced) {
        // A staged sync fault skips fsync, so errno would say nothing about it.
        const int error = fault == Storage::WriteFault::AtSync ? EIO : errno;
        ::close(fd);
        return WriteFailed(target, temp, "fsync", error);
    }
    // Some file systems report a failed write only at close, so this is checked before the old
    // file is replaced.
    if (::close(fd) != 0) return WriteFailed(target, temp, "close", errno);
    if (fault == Storage::WriteFault::BeforeRename) return WriteFailed(target, temp, "rename", EIO);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return WriteFailed(target, temp, "rename", errno);
    // The new content is in place; only its survival of a power cut is in doubt.
    if (!SyncFolder(folder)) return WriteFailed(target, {}, "syncing the folder", errno);
    return true;
}

}  // namespace

bool Storage::SetDataFolder(const fs::path& folder) {
    auto& state = GetState();
    // Made absolute now, so a later change of the working directory does not move the data folder.
    state.folder = WithoutTrailingSeparator(fs::absolute(folder));
    state.folderSet = true;
    std::error_code ec;
    fs::create_directories(state.folder, ec);
    if (!ec) return true;
    Log::Info("Storage: could not create the data folder {}: {}", state.folder.string(),
              ec.message());
    return false;
}

std::string Storage::persistentDataPath() {
    return Folder().string();
}

fs::path Storage::DefaultDataFolder() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "quillmire";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        // Without a password entry either, this is the current directory, which SetDataFolder then
        // makes absolute.
        home = user ? user->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / "quillmire";
}

bool Storage::Exists(const fs::path& path) {
    auto resolved = Resolve(path, "check");
    if (!resolved) return false;
    std::error_code ec;
    return fs::exists(*resolved, ec);
}

std::optional<std::string> Storage::ReadAllText(const fs::path& path) {
    auto resolved = Resolve(path, "read");
    if (!resolved) return std::nullopt;
    const int fd = ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC);
    // A file that is not there yet is an ordinary case, so it is not logged.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
    if (fd < 0) {
        Log::Info("Storage: could not read {}: {}", resolved->string(), ErrnoText(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            const int error = errno;
            ::close(fd);
            Log::Info("Storage: could not read {}: {}", resolved->string(), ErrnoText(error));
            return std::nullopt;
        }
        // Zero means end of file: 40000 bytes may arrive as 16384, 16384 and 7232, then 0. An
        // empty file gives an empty string, not nullopt.
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

bool Storage::WriteAllText(const fs::path& path, std::string_view text) {
    auto resolved = Resolve(path, "write");
    if (!resolved) return false;
    return WriteAtomically(*resolved, text);
}

bool Storage::Truncate(const fs::path& path) {
    auto resolved = Resolve(path, "truncate");
    if (!resolved) return false;
    return WriteAtomically(*resolved, {});
}

bool Storage::Delete(const fs::path& path) {
    auto resolved = Resolve(path, "delete");
    if (!resolved) return false;
    if (::unlink(resolved->c_str()) == 0 || errno == ENOENT) return true;
    Log::Info("Storage: could not delete {}: {}", resolved->string(), ErrnoText(errno));
    return false;
}

bool Storage::Copy(const fs::path& from, const fs::path& to) {
    auto source = Resolve(from, "copy");
    auto target = Resolve(to, "copy onto");
    if (!source || !target) return false;
    std::error_code ec;
    // ReadAllText says nothing about a missing file, so this check puts the reason in the log.
    if (!fs::exists(*source, ec)) {
        Log::Info("Storage: could not copy {}: no such file", source->string());
        return false;
    }
    auto text = ReadAllText(*source);
    if (!text) return false;
    return WriteAtomically(*target, *text);
}

bool Storage::Rename(const fs::path& from, const fs::path& to) {
    auto source = Resolve(from, "rename");
    auto target = Resolve(to, "rename onto");
    if (!source || !target) return false;
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, the rename below fails and
    // logs.
    fs::create_directories(target->parent_path(), ec);
    if (::rename(source->c_str(), target->c_str()) != 0) {
        Log::Info("Storage: could not rename {} to {}: {}", source->string(), target->string(),
                  ErrnoText(errno));
        return false;
    }
    // The rename has already happened, so a failed sync does not change the result. A move between
    // folders alters both, so both are synced.
    SyncFolder(target->parent_path());
    if (source->parent_path() != target->parent_path()) SyncFolder(source->parent_path());
    return true;
}

std::optional<std::uintmax_t> Storage::FileSize(const fs::path& path) {
    auto resolved = Resolve(path, "measure");
    if (!resolved) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(*resolved, ec);
    if (ec) return std::nullopt;
    return size;
}

void Storage::Testing::FailNextWrite(WriteFault fault, std::size_t bytes, const fs::path& file) {
    GetState().fault = fault;
    GetState().faultBytes = bytes;
    GetState().faultFile = file.empty() ? fs::path() : Resolve(file, "fail").value_or(fs::path());
}

}  // namespace quill::platform
