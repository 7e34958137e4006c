// WAV data as the game decodes its sounds: anything is refused with a reason or decodes to
// mono or stereo samples in [-1, 1] at a real rate.
#include "FuzzSupport.h"
#include "platform/audio/WavDecoder.h"

using namespace quill::fuzz;
using namespace quill::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    PcmBuffer pcm;
    std::string error;
    if (!WavDecoder::Decode(bytes, pcm, error)) {
        if (error.empty()) Fail("refused without a reason");
        return 0;
    }
    if (pcm.channels != 1 && pcm.channels != 2) Fail(std::to_string(pcm.channels) + " channels");
    if (pcm.frequency <= 0) Fail("sample rate " + std::to_string(pcm.frequency));
    if (pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) Fail("a partial frame");
    for (float sample : pcm.samples) {
        if (!(sample >= -1.0f && sample <= 1.0f)) Fail("sample " + std::to_string(sample));
    }
    return 0;
}
