// Ogg Vorbis data as the game decodes its music: anything is refused with a reason or
// decodes to whole frames of finite samples at a real rate.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/audio/VorbisDecoder.h"

using namespace quill::fuzz;
using namespace quill::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    PcmBuffer pcm;
    std::string error;
    if (!VorbisDecoder::Decode(bytes, pcm, error)) {
        if (error.empty()) Fail("refused without a reason");
        return 0;
    }
    if (pcm.channels < 1) Fail(std::to_string(pcm.channels) + " channels");
    if (pcm.frequency <= 0) Fail("sample rate " + std::to_string(pcm.frequency));
    if (pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) Fail("a partial frame");
    for (float sample : pcm.samples) {
        if (!std::isfinite(sample)) Fail("sample " + std::to_string(sample));
    }
    return 0;
}
