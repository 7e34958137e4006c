// A sound asset from the content folder, decoded once and shared: every clip of one path is
// the same clip. A file that cannot be read is logged once and plays as silence of length 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quill::platform {

class AudioClip {
public:
    // No clip.
    AudioClip() = default;

    // WAV or Ogg Vorbis at `path` inside the content folder; an empty path gives no clip.
    static AudioClip Load(std::string_view path);
    // Forgets every decoded clip; clips still held keep their data.
    static void ClearCache();

    explicit operator bool() const { return asset_ != nullptr; }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;

    // The asset path as scene data names it.
    const std::string& path() const;
    // The file name without its extension.
    std::string name() const;
    // False when the file was missing or unreadable.
    bool loaded() const;
    // Seconds.
    float length() const;
    // Samples per channel.
    int samples() const;
    int channels() const;
    int frequency() const;
    // Interleaved samples in [-1, 1], for the mixer.
    const std::vector<float>& data() const;

private:
    struct Asset;
    explicit AudioClip(std::shared_ptr<const Asset> asset) : asset_(std::move(asset)) {}
    std::shared_ptr<const Asset> asset_;
};

// Scene data writes a clip as its asset path ("audio/step1.wav"); "" or null is no clip.
void to_json(nlohmann::json& j, const AudioClip& clip);
void from_json(const nlohmann::json& j, AudioClip& clip);

}  // namespace quill::platform
