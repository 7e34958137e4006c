/*
 * Turns the bytes of a WAV file into float samples. Decode walks the chunks, checks the format as
 * it meets it and remembers where the sound data lies. Conversion waits until the walk has ended,
 * so the two chunks may come in either order and a failed decode leaves the output buffer
 * untouched.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <cstring>

namespace quill::platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian: the bytes 44 AC (hex) give 0xAC44, or 44100. There is no bounds check here, so
// callers make sure that both bytes exist.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Each byte is widened before its shift, so that a top byte of 0x80 or more does not land in
    // the sign bit of an int.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool IdIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

bool ReadFormat(std::span<const std::uint8_t> chunk, Format& format, std::string& error) {
    if (chunk.size() < 16) {
        error = "format chunk too short";
        return false;
    }
    format.tag = U16(chunk, 0);
    format.channels = U16(chunk, 2);
    // Capped before the cast, because a rate of 2^31 or more would not fit an int.
    format.frequency = static_cast<int>(std::min<std::uint32_t>(U32(chunk, 4), 1'000'000));
    format.bits = U16(chunk, 14);
    // The extensible header carries the real format in the first two bytes of its sub-format.
    if (format.tag == kFormatExtensible && chunk.size() >= 26) format.tag = U16(chunk, 24);
    if (format.tag != kFormatPcm) {
        error = "not PCM (format " + std::to_string(format.tag) + ")";
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = std::to_string(format.channels) + " channels (mono or stereo only)";
        return false;
    }
    // Convert relies on this check and the channel check: they keep its frame size between 1 and 4
    // bytes, never 0.
    if (format.bits != 8 && format.bits != 16) {
        error = std::to_string(format.bits) + "-bit samples (8 or 16 only)";
        return false;
    }
    if (format.frequency <= 0) {
        error = "sample rate 0";
        return false;
    }
    return true;
}

void Convert(std::span<const std::uint8_t> data, const Format& format, PcmBuffer& out) {
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(format.channels);
    // Counts whole frames only: 10 bytes of 16-bit stereo hold 2 frames of 4 bytes, so 4 samples,
    // and the last 2 bytes are dropped.
    const std::size_t count = data.size() / frameBytes * static_cast<std::size_t>(format.channels);
    out.channels = format.channels;
    out.frequency = format.frequency;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (format.bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
            // about 0.992.
            out.samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
        } else {
            // 16-bit samples are signed, so the raw value is reinterpreted first: 0x8000 is -32768
            // and becomes -1.
            const auto value = static_cast<std::int16_t>(U16(data, i * 2));
            out.samples[i] = static_cast<float>(value) / 32768.0f;
        }
    }
}

}  // namespace

bool WavDecoder::Recognises(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && IdIs(bytes, 0, "RIFF") && IdIs(bytes, 8, "WAVE");
}

bool WavDecoder::Decode(std::span<const std::uint8_t> bytes, PcmBuffer& out, std::string& error) {
    if (!Recognises(bytes)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // A chunk header takes 8 bytes, an id and a size. A shorter tail is ignored, and the
    // subtraction below cannot wrap.
    while (at + 8 <= bytes.size()) {
        const std::size_t left = bytes.size() - at - 8;
        std::size_t size = U32(bytes, at + 4);
        const bool isData = IdIs(bytes, at, "data");
        // Recorders that were cut off leave a data size larger than the file; keep what is there.
        if (size > left && !isData) {
            error = "truncated chunk";
            return false;
        }
        size = std::min(size, left);
        const auto chunk = bytes.subspan(at + 8, size);
        if (IdIs(bytes, at, "fmt ")) {
            if (!ReadFormat(chunk, format, error)) return false;
            haveFormat = true;
        } else if (isData && !haveData) {
            // The first data chunk wins; later ones are skipped.
            data = chunk;
            haveData = true;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. If the padding byte is absent at the end
        // of the file, the position lands one past it and the loop ends.
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    Convert(data, format, out);
    return true;
}

}  // namespace quill::platform
