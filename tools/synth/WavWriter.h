// Writes sound as a RIFF WAVE file of 8- or 16-bit PCM, the form the engine reads.
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/PcmBuffer.h"

namespace quill::tools {

class WavWriter {
public:
    // Samples beyond [-1, 1] are clipped. False, with `error`, when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const platform::PcmBuffer& sound, int bits,
                      std::string& error);
};

}  // namespace quill::tools
