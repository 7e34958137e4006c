/*
 * Encodes a buffer of interleaved float samples as an Ogg Vorbis file. Write sets up the encoder,
 * puts out the three header packets, feeds the sound in chunks and then signals the end, while
 * Drain moves finished data from the encoder into the file after each step. The Encoder object
 * owns the library state and frees it on every return path.
 */
#include "VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace quill::tools {

namespace {

// libvorbis keeps its state in C structs that must be torn down in reverse order.
class Encoder {
public:
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Tells the destructor whether dsp, block and stream were set up; when the settings are
    // refused, only info and comment exist to be cleared.
    bool ready = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would share the library's allocations, and both destructors would free them.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Carries data as far as it will go: blocks become packets, and packets collect in the stream
// until a page is full. A partly filled page stays there for a later call or the final flush.
void Drain(Encoder& encoder, std::ofstream& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
        vorbis_analysis(&encoder.block, nullptr);
        vorbis_bitrate_addblock(&encoder.block);
        while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet)) {
            ogg_stream_packetin(&encoder.stream, &packet);
            while (ogg_stream_pageout(&encoder.stream, &page)) WritePage(out, page);
        }
    }
}

}  // namespace

bool VorbisWriter::Write(const std::filesystem::path& file, const platform::PcmBuffer& sound,
                         float quality, std::string& error) {
    Encoder encoder;
    // Tested before the file is opened, so refused settings leave an existing file untouched.
    if (vorbis_encode_init_vbr(&encoder.info, sound.channels, sound.frequency, quality) != 0) {
        error = "Vorbis cannot encode " + std::to_string(sound.channels) + " channels at " +
                std::to_string(sound.frequency) + " Hz";
        return false;
    }
    vorbis_comment_add_tag(&encoder.comment, "ENCODER", "quill_synth");
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    // A fixed serial number keeps regenerated files identical.
    ogg_stream_init(&encoder.stream, 0x51554C4C);
    encoder.ready = true;

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments,
                              &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    // Flushing ends the page even if it is not full, because Vorbis audio has to begin on a fresh
    // page after the headers.
    ogg_page page;
    while (ogg_stream_flush(&encoder.stream, &page)) WritePage(out, page);

    constexpr int kChunk = 1024;
    const int frames = sound.frames();
    for (int start = 0; start < frames; start += kChunk) {
        // The last chunk may be shorter: 2500 frames go in as 1024, 1024 and 452.
        const int count = std::min(kChunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
        for (int i = 0; i < count; ++i) {
            for (int channel = 0; channel < sound.channels; ++channel) {
                // Samples are interleaved while the encoder wants one array per channel: in
                // stereo, frame 3 of channel 1 is at 3*2 + 1 = 7.
                const auto at = static_cast<std::size_t>((start + i) * sound.channels + channel);
                buffer[channel][i] = std::clamp(sound.samples[at], -1.0f, 1.0f);
            }
        }
        vorbis_analysis_wrote(&encoder.dsp, count);
        Drain(encoder, out);
    }
    // A count of zero tells the encoder that the sound is over, so it releases what it still
    // holds; the flush below writes the last, partly filled page.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    Drain(encoder, out);
    while (ogg_stream_flush(&encoder.stream, &page)) WritePage(out, page);

    // A failed open or write leaves the stream in a failed state, so this one check covers them
    // all, including data still buffered until now.
    if (!out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace quill::tools
