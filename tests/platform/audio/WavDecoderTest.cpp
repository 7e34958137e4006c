/*
 * Feeds WavDecoder::Decode with RIFF files built in memory and compares the samples or the exact
 * error text. The Riff builder appends chunks in call order and returns itself, so a case reads as
 * one chain and can leave out, repeat or falsify a chunk. One table holds layouts that must
 * decode, the other input that must be refused with a reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/WavDecoder.h"

namespace quill::platform {

namespace {

// A RIFF file put together chunk by chunk, so that each case states only what it changes.
class Riff {
public:
    // The RIFF size is left at 0 in every case, so the accepted cases also show that decoding does
    // not depend on it.
    Riff() { Id("RIFF"), U32(0), Id("WAVE"); }

    // Writes the id, the size and the body. A declared size replaces the true one in the header
    // only, which lets a case claim more bytes than follow.
    Riff& Chunk(const char* id, const std::vector<std::uint8_t>& body,
                std::optional<std::uint32_t> declared = {}) {
        Id(id), U32(declared.value_or(static_cast<std::uint32_t>(body.size())));
        bytes.insert(bytes.end(), body.begin(), body.end());
        // RIFF chunks start at even offsets, so an odd body gets a pad byte that its size does not
        // count. With a declared size the file ends right after the body.
        if (body.size() % 2 && !declared) bytes.push_back(0);
        return *this;
    }
    Riff& Format(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits,
                 std::uint32_t rate = 8000) {
        std::vector<std::uint8_t> body;
        Put(body, tag, 2), Put(body, channels, 2), Put(body, rate, 4);
        // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
        Put(body, rate * channels * bits / 8, 4), Put(body, channels * bits / 8, 2),
            Put(body, bits, 2);
        // The extensible form adds 22 bytes after their length field: valid bits, channel mask and
        // the sub-format, whose first two bytes hold the tag. Zeros fill the body up to 40 bytes.
        if (tag == 0xFFFE) {
            Put(body, 22, 2), Put(body, bits, 2), Put(body, 0, 4),
                Put(body, 1, 2);  // PCM sub-format
            body.resize(40, 0);
        }
        return Chunk("fmt ", body);
    }

    static std::vector<std::uint8_t> Samples16(std::initializer_list<int> values) {
        std::vector<std::uint8_t> body;
        // The cast keeps the two's complement bits: -32768 becomes 0x8000, stored as 00 80.
        for (int value : values) Put(body, static_cast<std::uint16_t>(value), 2);
        return body;
    }

    std::vector<std::uint8_t> bytes;

private:
    // Appends the low bytes of the value, lowest first, as RIFF requires: 22050 is 0x5622 and
    // becomes 22 56.
    static void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // Byte by byte: g++ 12 at -O2 takes the range insert for an overflow (stringop-overflow).
    void Id(const char* id) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(id[i]));
    }
    void U32(std::uint32_t value) { Put(bytes, value, 4); }
};

struct Decoded {
    int channels;
    int frequency;
    std::vector<float> samples;
};

}  // namespace

TEST(WavDecoder, ReadsPcmLayouts) {
    // 8-bit samples map to (value - 128) / 128, so 192 gives 0.5; 16-bit samples are divided by
    // 32768. In the cut-off case 6 of 100 claimed bytes exist: one 4-byte frame is kept and the
    // lone third sample is dropped.
    const std::pair<Riff, Decoded> cases[] = {
        // 8-bit samples are unsigned around 128.
        {Riff().Format(1, 1, 8).Chunk("data", {0, 128, 255}),
         {1, 8000, {-1.0f, 0.0f, 127.0f / 128}}},
        // 16-bit stereo frames interleave left and right.
        {Riff().Format(1, 2, 16, 22050).Chunk("data", Riff::Samples16({-32768, 32767, 0, 16384})),
         {2, 22050, {-1.0f, 32767.0f / 32768, 0.0f, 0.5f}}},
        // The extensible header names PCM in its sub-format.
        {Riff().Format(0xFFFE, 1, 16).Chunk("data", Riff::Samples16({-16384})), {1, 8000, {-0.5f}}},
        // Unknown chunks are skipped, odd ones with their pad byte; only the first data counts.
        {Riff().Chunk("LIST", {1, 2, 3}).Format(1, 1, 8).Chunk("data", {192}).Chunk("data", {0}),
         {1, 8000, {0.5f}}},
        // A cut-off recording keeps its whole frames.
        {Riff().Format(1, 2, 16).Chunk("data", Riff::Samples16({16384, 16384, 1}), 100),
         {2, 8000, {0.5f, 0.5f}}},
        {Riff().Format(1, 1, 16).Chunk("data", {}), {1, 8000, {}}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const auto& [riff, expected] = cases[i];
        PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(WavDecoder::Decode(riff.bytes, pcm, error)) << error;
        EXPECT_EQ(pcm.channels, expected.channels);
        EXPECT_EQ(pcm.frequency, expected.frequency);
        // Exact comparison works because the divisors are powers of two, so these fractions have
        // no rounding error in a float.
        EXPECT_EQ(pcm.samples, expected.samples);
        EXPECT_EQ(pcm.frames(), static_cast<int>(expected.samples.size()) / expected.channels);
    }
}

TEST(WavDecoder, RefusesWhatItCannotPlay) {
    const auto data = Riff::Samples16({0, 0});
    // Only a data chunk may run past the end of the file: the LIST chunk that claims 50 bytes and
    // has 2 is refused, while the cut-off recording above decodes.
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF WAVE file"},
        {Riff().Chunk("data", data).bytes, "no format chunk"},
        {Riff().Format(1, 1, 16).bytes, "no data chunk"},
        {Riff().Format(3, 1, 32).Chunk("data", data).bytes, "not PCM (format 3)"},
        {Riff().Format(1, 1, 24).Chunk("data", data).bytes, "24-bit samples (8 or 16 only)"},
        {Riff().Format(1, 6, 16).Chunk("data", data).bytes, "6 channels (mono or stereo only)"},
        {Riff().Format(1, 1, 16, 0).Chunk("data", data).bytes, "sample rate 0"},
        {Riff().Chunk("fmt ", {1, 0, 1, 0}).Chunk("data", data).bytes, "format chunk too short"},
        {Riff().Format(1, 1, 16).Chunk("LIST", {1, 2}, 50).bytes, "truncated chunk"},
    };
    for (const auto& [bytes, reason] : cases) {
        // Fresh outputs for each case keep an earlier error from matching by accident.
        PcmBuffer pcm;
        std::string error;
        EXPECT_FALSE(WavDecoder::Decode(bytes, pcm, error)) << reason;
        EXPECT_EQ(error, reason);
    }
}

}  // namespace quill::platform
