// quill_synth: makes sound files from layered waveforms and noise, for test fixtures and the
// game's own sounds. Example, a footstep:
//   quill_synth step1.wav noise,dur=0.12,decay=30,lowpass=900,gain=0.8
//   sine,freq=70,dur=0.1,decay=40
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SynthLayer.h"
#include "VorbisWriter.h"
#include "WavWriter.h"

using quill::platform::PcmBuffer;
using quill::tools::SynthLayer;

int main(int argc, char** argv) {
    CLI::App app{"Writes a WAV or Ogg Vorbis file made of synthesised layers"};
    std::string output;
    std::vector<std::string> layerTexts;
    int rate = 22050, bits = 16, channels = 1;
    unsigned seed = 1;
    float seconds = 0.0f, quality = 0.3f, loop = 0.0f;
    app.add_option("output", output, "File to write: NAME.wav or NAME.ogg")->required();
    app.add_option("layers", layerTexts,
                   "Layers \"wave,key=value,...\": wave sine, square, triangle, saw or noise; keys "
                   "freq, to, at, dur, gain, attack, release, decay, lowpass, pan")
        ->required();
    app.add_option("--rate", rate, "Samples per second")->check(CLI::Range(8000, 96000));
    app.add_option("--bits", bits, "WAV sample size, 8 or 16")->check(CLI::IsMember({8, 16}));
    app.add_option("--channels", channels, "1 (mono) or 2 (stereo)")->check(CLI::IsMember({1, 2}));
    app.add_option("--seconds", seconds, "Length; default: until the last layer ends");
    app.add_option("--seed", seed, "Seed of the noise layers");
    app.add_option("--quality", quality, "Ogg Vorbis quality, -0.1 to 1")
        ->check(CLI::Range(-0.1, 1.0));
    app.add_option("--loop", loop,
                   "Seamless loop: this many seconds past the end are cross-faded into the start")
        ->check(CLI::Range(0.0, 10.0));
    CLI11_PARSE(app, argc, argv);

    std::vector<SynthLayer> layers;
    for (const std::string& text : layerTexts) {
        std::string error;
        auto layer = SynthLayer::Parse(text, error);
        if (!layer) {
            std::fprintf(stderr, "quill_synth: %s\n", error.c_str());
            return 2;
        }
        layers.push_back(*layer);
    }
    if (seconds <= 0.0f) {
        for (const SynthLayer& layer : layers) seconds = std::max(seconds, layer.end());
    }

    PcmBuffer sound;
    sound.channels = channels;
    sound.frequency = rate;
    const auto frames = [&](float s) {
        return static_cast<std::size_t>(s * static_cast<float>(rate) + 0.5f);
    };
    const std::size_t length = frames(seconds), overlap = std::min(frames(loop), length);
    const auto width = static_cast<std::size_t>(channels);
    sound.samples.assign((length + overlap) * width, 0.0f);
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i].MixInto(sound, seed + static_cast<unsigned>(i) * 7919u);
    // The sound rendered past the end fades into the start, so that the last sample runs on
    // into the first and the loop point has no seam. The fade lies halfway between equal gain
    // (right for a steady hum) and equal power (right for noise): neither swells nor dips by
    // more than 2 dB.
    for (std::size_t f = 0; f < overlap; ++f) {
        const float t = (static_cast<float>(f) + 0.5f) / static_cast<float>(overlap);
        const auto gain = [](float x) { return 0.5f * (x + std::sin(x * 1.5707963f)); };
        const float in = gain(t), out = gain(1.0f - t);
        for (std::size_t c = 0; c < width; ++c) {
            float& head = sound.samples[f * width + c];
            head = head * in + sound.samples[(length + f) * width + c] * out;
        }
    }
    sound.samples.resize(length * width);

    std::string error;
    const bool ogg = output.size() > 4 && output.compare(output.size() - 4, 4, ".ogg") == 0;
    const bool written = ogg ? quill::tools::VorbisWriter::Write(output, sound, quality, error)
                             : quill::tools::WavWriter::Write(output, sound, bits, error);
    if (!written) {
        std::fprintf(stderr, "quill_synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
