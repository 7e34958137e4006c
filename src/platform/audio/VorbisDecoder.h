// Reads Ogg Vorbis sound files (through libvorbisfile), for music and longer recordings.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/PcmBuffer.h"

namespace quill::platform {

class VorbisDecoder {
public:
    static bool Recognises(std::span<const std::uint8_t> bytes);
    // False, with `error` saying what is wrong, for anything but a readable stream.
    static bool Decode(std::span<const std::uint8_t> bytes, PcmBuffer& out, std::string& error);
};

}  // namespace quill::platform
