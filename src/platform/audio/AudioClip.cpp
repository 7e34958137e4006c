/*
 * Loads sound files into shared, decoded clips and hands out cheap handles to them. Load resolves
 * the path, looks in the cache, and only on a miss reads and decodes the file; failures are cached
 * in the same way as successes. A handle without an asset answers its queries with empty or zero
 * values, so callers need no check first. The cache is emptied when the app resets.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/audio/PcmBuffer.h"
#include "platform/audio/VorbisDecoder.h"
#include "platform/audio/WavDecoder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Content.h"

namespace quill::platform {

// Shared by all handles of one file, and const to them once Load has filled it in.
struct AudioClip::Asset {
    std::string path;
    PcmBuffer pcm;
    bool loaded = false;
};

namespace {

// Keyed by the resolved file, so that a change of content folder cannot serve a stale clip.
std::map<std::string, AudioClip, std::less<>>& cache() {
    static std::map<std::string, AudioClip, std::less<>> clips;
    return clips;
}

// Exists for its initialiser, which registers the reset hook during static initialisation.
[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { AudioClip::ClearCache(); });
    return true;
}();

// Gives the whole file as bytes, or nullopt with a short reason in error that Load puts in its log
// line.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file,
                                                  std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = std::filesystem::exists(file, ec) ? "not a file" : "no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // On failure file_size returns the largest possible value, so the size is used only when ec is
    // clear.
    std::vector<std::uint8_t> bytes(ec ? 0 : size);
    if (ec || !in ||
        !in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// The format is chosen from the file's bytes; its extension plays no part.
bool Decode(const std::filesystem::path& file, PcmBuffer& pcm, std::string& error) {
    const auto bytes = ReadFile(file, error);
    if (!bytes) return false;
    if (WavDecoder::Recognises(*bytes)) return WavDecoder::Decode(*bytes, pcm, error);
    if (VorbisDecoder::Recognises(*bytes)) return VorbisDecoder::Decode(*bytes, pcm, error);
    error = "neither WAV nor Ogg Vorbis";
    return false;
}

// Gives data() something lasting to refer to when there is no asset.
const std::vector<float>& NoSamples() {
    static const std::vector<float> none;
    return none;
}

}  // namespace

AudioClip AudioClip::Load(std::string_view path) {
    if (path.empty()) return AudioClip();
    const auto file = Content::Resolve(path);
    // A path that does not resolve is keyed by its own text behind a "?", which keeps it apart
    // from the resolved file names.
    const std::string key = file ? file->string() : "?" + std::string(path);
    if (auto found = cache().find(key); found != cache().end()) return found->second;

    auto asset = std::make_shared<Asset>();
    // The spelling of the first request is kept. A later request that resolves to the same file
    // gets this clip, and path() still returns the first spelling.
    asset->path = std::string(path);
    // Stays as the reason when file is empty, because the && below then skips Decode.
    std::string error = "outside the content folder";
    asset->loaded = file && Decode(*file, asset->pcm, error);
    if (!asset->loaded) {
        // Drops whatever a failed decode left behind, so that the clip has no samples and length
        // 0.
        asset->pcm = PcmBuffer{};
        Log::Info("AudioClip: cannot load {}: {}", path, error);
    }
    AudioClip clip(std::move(asset));
    // Also done after a failure: the file is not tried or logged again until ClearCache.
    cache().emplace(key, clip);
    return clip;
}

void AudioClip::ClearCache() {
    cache().clear();
}

const std::string& AudioClip::path() const {
    static const std::string none;
    return asset_ ? asset_->path : none;
}

std::string AudioClip::name() const {
    return std::filesystem::path(path()).stem().string();
}

bool AudioClip::loaded() const {
    return asset_ && asset_->loaded;
}

float AudioClip::length() const {
    if (!asset_ || asset_->pcm.frequency <= 0) return 0.0f;
    // Divided as doubles to keep precision for long clips: 66150 frames at 44100 Hz give 1.5 s.
    return static_cast<float>(static_cast<double>(samples()) / asset_->pcm.frequency);
}

int AudioClip::samples() const {
    return asset_ ? asset_->pcm.frames() : 0;
}

int AudioClip::channels() const {
    return asset_ ? asset_->pcm.channels : 0;
}

int AudioClip::frequency() const {
    return asset_ ? asset_->pcm.frequency : 0;
}

const std::vector<float>& AudioClip::data() const {
    return asset_ ? asset_->pcm.samples : NoSamples();
}

void to_json(nlohmann::json& j, const AudioClip& clip) {
    // A clip that failed to load still has its path, so saving does not lose the reference.
    j = clip.path();
}

void from_json(const nlohmann::json& j, AudioClip& clip) {
    // A value that is neither null nor a string makes get throw.
    clip = j.is_null() ? AudioClip() : AudioClip::Load(j.get<std::string>());
}

}  // namespace quill::platform
