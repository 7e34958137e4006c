/*
 * Decodes an Ogg Vorbis file held in memory into interleaved float samples. Decode wraps the bytes
 * in a MemoryStream, whose address libvorbisfile hands back to the read, seek and tell callbacks,
 * then pulls blocks of frames until the stream ends. The callbacks work on the caller's bytes
 * without copying them and share one read position.
 */
#include "platform/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quill::platform {

namespace {

// The whole file is in memory already (it was read to tell WAV from Ogg).
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// Hands over whole items only, as fread does: with 10 bytes left, a request for 5 items of 4 bytes
// copies 2 items and leaves 2 bytes unread.
std::size_t ReadStream(void* into, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    // Cannot wrap below zero, since neither a read nor a seek moves the position past the end.
    const std::size_t left = stream.bytes.size() - stream.position;
    const std::size_t items = std::min(count, left / size);
    std::memcpy(into, stream.bytes.data() + stream.position, items * size);
    stream.position += items * size;
    return items;
}

int SeekStream(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(stream.position);
    else if (whence == SEEK_END)
        base = size;
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target: the library seeks there to learn the length.
    if (target < 0 || target > size) return -1;
    stream.position = static_cast<std::size_t>(target);
    return 0;
}

long TellStream(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

// Frees the decoder's state on whichever path Decode returns, but only after a successful open; a
// failed open leaves nothing to clear.
class OpenFile {
public:
    OggVorbis_File file{};
    bool open = false;
    ~OpenFile() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

bool VorbisDecoder::Recognises(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool VorbisDecoder::Decode(std::span<const std::uint8_t> bytes, PcmBuffer& out,
                           std::string& error) {
    MemoryStream stream{bytes};
    // No close callback, as the bytes belong to the caller.
    const ov_callbacks callbacks{ReadStream, SeekStream, nullptr, TellStream};
    OpenFile vorbis;
    if (ov_open_callbacks(&stream, &vorbis.file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    vorbis.open = true;
    const vorbis_info* info = ov_info(&vorbis.file, -1);
    if (!info || info->channels < 1 || info->rate <= 0) {
        error = "no Vorbis stream information";
        return false;
    }
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    out.samples.clear();
    // The total only sizes the reservation. It is negative when the length is unknown, and the
    // samples then grow as they arrive.
    if (const ogg_int64_t total = ov_pcm_total(&vorbis.file, -1); total > 0)
        out.samples.reserve(static_cast<std::size_t>(total) *
                            static_cast<std::size_t>(out.channels));

    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vorbis.file, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;  // a gap in the data; decoding resumes after it
        if (frames < 0) {
            error = "corrupt Vorbis data";
            return false;
        }
        const vorbis_info* now = ov_info(&vorbis.file, section);
        // An Ogg file may chain several streams. The samples are interleaved with one channel
        // count, so a section with another count cannot be appended.
        if (!now || now->channels != out.channels) {
            error = "channel count changes within the file";
            return false;
        }
        // The library gives one array per channel; stereo comes out as left 0, right 0, left 1,
        // right 1.
        for (long frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < out.channels; ++channel)
                out.samples.push_back(pcm[channel][frame]);
        }
    }
    return true;
}

}  // namespace quill::platform
