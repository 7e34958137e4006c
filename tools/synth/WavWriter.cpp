/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and writes it out in one
 * call. Numbers are appended low byte first, as RIFF requires, whatever the host's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace quill::tools {

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Copies four characters without a terminator, so "fmt " needs its trailing space.
void PutId(std::vector<std::uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

}  // namespace

bool WavWriter::Write(const std::filesystem::path& file, const platform::PcmBuffer& sound, int bits,
                      std::string& error) {
    if (bits != 8 && bits != 16) {
        error = "WAV samples are 8 or 16 bits";
        return false;
    }
    const auto bytesPerSample = static_cast<std::uint32_t>(bits / 8);
    const auto dataSize = static_cast<std::uint32_t>(sound.samples.size()) * bytesPerSample;
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.frequency);

    std::vector<std::uint8_t> out;
    PutId(out, "RIFF");
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header,
    // samples and padding. Three mono 8-bit samples give 36 + 3 + 1 = 40.
    Put32(out, 36 + dataSize + (dataSize & 1));
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * bytesPerSample);
    Put16(out, channels * bytesPerSample);
    Put16(out, static_cast<unsigned>(bits));
    PutId(out, "data");
    Put32(out, dataSize);
    for (float sample : sound.samples) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        if (bits == 8) {
            // 8-bit WAV is unsigned: -1, 0 and 1 become 1, 128 and 255.
            out.push_back(static_cast<std::uint8_t>(std::lround(clipped * 127.0f) + 128));
        } else {
            Put16(out, static_cast<std::uint16_t>(
                           static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
        }
    }
    // RIFF chunks are padded to even length; the data size above leaves this byte out.
    if (dataSize & 1) out.push_back(0);

    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(out.data()),
                 static_cast<std::streamsize>(out.size()));
    // A failed open or write leaves the stream failed, so this check catches those too.
    if (!stream.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace quill::tools
