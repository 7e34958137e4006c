// Writes sound as an Ogg Vorbis file (through libvorbisenc), for music and long recordings.
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/PcmBuffer.h"

namespace quill::tools {

class VorbisWriter {
public:
    // `quality` from -0.1 (smallest) to 1 (best). False, with `error`, when encoding or writing
    // fails.
    static bool Write(const std::filesystem::path& file, const platform::PcmBuffer& sound,
                      float quality, std::string& error);
};

}  // namespace quill::tools
