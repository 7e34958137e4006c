// Reads RIFF WAVE sound files: PCM of 8 or 16 bits, mono or stereo.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/PcmBuffer.h"

namespace quill::platform {

class WavDecoder {
public:
    static bool Recognises(std::span<const std::uint8_t> bytes);
    // False, with `error` saying what is wrong, for anything but a readable file.
    static bool Decode(std::span<const std::uint8_t> bytes, PcmBuffer& out, std::string& error);
};

}  // namespace quill::platform
