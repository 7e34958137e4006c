/*
 * Exercises AudioClip::Load on real files: decoding of WAV and Ogg Vorbis, sharing between clips
 * of one path, the empty result for files that cannot be used, and the JSON form used in scene
 * data. The AudioTest fixture clears the clip cache and sets the content folder before each test,
 * so the first Load of a path has to read the file again. Log lines are part of what is checked,
 * both their text and their number.
 */
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "AudioTestSupport.h"
#include "platform/engine/TypeRegistry.h"

namespace quill::platform::testing {

using AudioClipTest = AudioTest;

TEST_F(AudioClipTest, DecodesTheGeneratedWav) {
    const AudioClip clip = AudioClip::Load("audio/tone.wav");
    ASSERT_TRUE(clip.loaded());
    EXPECT_EQ(clip.path(), "audio/tone.wav");
    EXPECT_EQ(clip.name(), "tone");
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), 8000);
    // 2000 samples at 8000 Hz give the 0.25 s expected below.
    EXPECT_EQ(clip.samples(), 2000);
    EXPECT_FLOAT_EQ(clip.length(), 0.25f);
    // A 500 Hz sine at half scale: 16 samples a period, peaks at samples 4 and 12.
    const auto& pcm = clip.data();
    ASSERT_EQ(pcm.size(), 2000u);
    EXPECT_FLOAT_EQ(pcm[0], 0.0f);
    EXPECT_FLOAT_EQ(pcm[4], 0.5f);
    EXPECT_FLOAT_EQ(pcm[8], 0.0f);
    EXPECT_FLOAT_EQ(pcm[12], -0.5f);
    // The peak after 100 whole periods, sample 1604, would be missed if the period drifted.
    EXPECT_FLOAT_EQ(pcm[16 * 100 + 4], 0.5f);
}

TEST_F(AudioClipTest, DecodesTheGeneratedOggVorbis) {
    const AudioClip clip = AudioClip::Load("audio/tone.ogg");
    ASSERT_TRUE(clip.loaded());
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.samples(), 11025);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    // Lossy, so compare loudness: a sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2).
    double sum = 0.0;
    for (float sample : clip.data()) sum += static_cast<double>(sample) * sample;
    EXPECT_NEAR(std::sqrt(sum / clip.data().size()), 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(AudioClipTest, ClipsOfOnePathAreDecodedOnceAndShared) {
    const AudioClip first = AudioClip::Load("audio/tone.wav");
    // Another spelling of the same path must find the same cache entry.
    const AudioClip again = AudioClip::Load("audio/./tone.wav");
    EXPECT_EQ(first, again);
    // Addresses are compared, not contents: equal samples in two buffers would mean a second
    // decode.
    EXPECT_EQ(&first.data(), &again.data());
    EXPECT_NE(first, AudioClip::Load("audio/tone.ogg"));
}

TEST_F(AudioClipTest, UnusableFilesGiveAnEmptyClipAndOneLogLine) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("quill-audio-" + std::to_string(::getpid()));
    // A directory with a sound's name exists but cannot be read as a file. Creating it also makes
    // the audio folder that junk.wav needs.
    std::filesystem::create_directories(folder / "audio" / "folder.wav");
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder / "audio" / "junk.wav") << "this is not a sound";
    Content::SetRoot(folder);
    const std::pair<const char*, const char*> cases[] = {
        {"audio/missing.wav", "no such file"},
        {"audio/junk.wav", "neither WAV nor Ogg Vorbis"},
        {"audio/folder.wav", "not a file"},
        {"../outside.wav", "outside the content folder"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const AudioClip clip = AudioClip::Load(path);
            // A clip is true when it names a path, even one that failed; only loaded() tells
            // whether there are samples.
            EXPECT_TRUE(clip);
            EXPECT_FALSE(clip.loaded());
            EXPECT_EQ(clip.path(), path);
            EXPECT_EQ(clip.length(), 0.0f);
            EXPECT_EQ(clip.samples(), 0);
            EXPECT_TRUE(clip.data().empty());
        }
        // Two attempts but one line: the failure is remembered along with the path.
        EXPECT_EQ(LinesContaining(std::string(path) + ": " + reason), 1);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(AudioClipTest, SceneDataNamesAClipByItsPath) {
    AudioClip clip;
    from_json(Json("audio/tone.wav"), clip);
    EXPECT_EQ(clip.samples(), 2000);
    Json written;
    to_json(written, clip);
    EXPECT_EQ(written, "audio/tone.wav");

    for (const Json& none : {Json(""), Json(nullptr)}) {
        from_json(none, clip);
        EXPECT_FALSE(clip);
    }
    EXPECT_TRUE(Log::Lines().empty());
    // A value of the wrong type throws, unlike the empty string and null above, which clear the
    // clip.
    EXPECT_THROW(from_json(Json(3), clip), Json::exception);
}

}  // namespace quill::platform::testing
