// What the fuzz targets share: the input as text, a quiet engine, and folders of their own.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Content.h"
#include "platform/services/Preferences.h"
#include "platform/services/Recorder.h"
#include "platform/services/Storage.h"

namespace quill::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property of the input did not hold: the input is kept as a crash like any other.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
    std::abort();
}

// A folder for this process alone, emptied now and removed at exit. On shared memory where
// there is some: the game syncs every file it writes, and the targets write one per input.
inline std::filesystem::path Folder(const std::string& name) {
    static std::filesystem::path root = [] {
        std::error_code ignored;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, ignored)
                              ? shm
                              : std::filesystem::temp_directory_path();
        auto folder = base / ("quill-fuzz-" + std::to_string(::getpid()));
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(root, error);
        });
        return folder;
    }();
    const auto folder = root / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) Fail("cannot write " + file.string());
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

// The game's log is shown only with QUILL_FUZZ_LOG set, for replaying one input.
inline void EchoLogWhenAsked() {
    platform::Log::SetEcho(std::getenv("QUILL_FUZZ_LOG") != nullptr);
}

// The state a freshly started game has: nothing logged, recorded or scheduled, an empty data
// folder and no preferences. Each input starts from here, so that a crash replays alone.
inline void FreshApp() {
    EchoLogWhenAsked();
    platform::Log::Clear();
    platform::Recorder::Clear();
    platform::Engine::Shutdown();
    platform::Engine::ResetApp();
    platform::Storage::SetDataFolder(Folder("data"));
    platform::Preferences::Reset();
}

// Lets go of what the input made, so that libFuzzer sees as many frees as allocations and
// does not run the input a second time to look for a leak.
inline void EndInput() {
    platform::Engine::ResetApp();
    platform::Log::Clear();
    platform::Recorder::Clear();
}

// The bundled content folder of the source tree.
inline void UseGameContent() {
    platform::Content::SetRoot(std::filesystem::path(QUILL_SOURCE_DIR) / "content");
}

}  // namespace quill::fuzz
