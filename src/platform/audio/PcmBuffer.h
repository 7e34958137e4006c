// Decoded sound as the mixer consumes it: interleaved float samples in [-1, 1].
#pragma once

#include <cstddef>
#include <vector>

namespace quill::platform {

struct PcmBuffer {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;

    // Samples per channel.
    int frames() const {
        return channels > 0 ? static_cast<int>(samples.size() / static_cast<std::size_t>(channels))
                            : 0;
    }
};

}  // namespace quill::platform
