// Pictures read from and written to files through SDL2_image: RGBA, top row first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quill::platform {

class PictureFile {
public:
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;

    // Any format SDL2_image reads; nothing (with the reason) when it cannot.
    static std::optional<PictureFile> Load(const std::filesystem::path& path, std::string* error);
    static std::optional<PictureFile> Decode(const std::string& bytes, std::string* error);
    // The picture as a PNG file's bytes, opaque or with its alpha.
    std::optional<std::string> EncodePng(bool keepAlpha, std::string* error) const;
};

}  // namespace quill::platform
