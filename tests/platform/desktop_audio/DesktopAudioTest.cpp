#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "DesktopAudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/desktop/audio/DesktopAudio.h"

namespace quill::platform::testing {

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DesktopAudioDeviceTest : public DesktopAudioTest {
protected:
    void SetUp() override {
        DesktopAudioTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("quill_desktop_audio_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        DesktopAudio::Stop();
        std::filesystem::remove_all(folder);
        DesktopAudioTest::TearDown();
    }
    AudioSource* Looping() {
        AudioSource* source = Make<AudioSource>("Speaker");
        source->clip = sweep;
        source->loop = true;
        source->Play();
        return source;
    }
    std::filesystem::path folder;
};

}  // namespace

TEST_F(DesktopAudioDeviceTest, WithoutADeviceStartFallsBackToSilence) {
    const struct {
        const char* driver;
        const char* file;  // inside the temp folder
    } cases[] = {
        {"quill-no-such-driver", "out.raw"},  // no audio driver at all
        {"disk", "missing/out.raw"},          // a driver whose device cannot open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        ScopedEnv file("SDL_DISKAUDIOFILE", (folder / c.file).string());
        Log::Clear();
        EXPECT_FALSE(DesktopAudio::Start());
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].find("without sound"), std::string::npos) << Log::Lines()[0];
        EXPECT_FALSE(DesktopAudio::isRunning());
        EXPECT_EQ(DesktopAudio::frequency(), 0);

        AudioSource* source = Looping();  // the game plays on, silently
        Frames(2, 0.02f);
        DesktopAudio::Update();
        DesktopAudio::Stop();
        EXPECT_EQ(Log::Lines().size(), 1u);
        scene->DestroyImmediate(source->gameObject());
    }
}

// SDL's disk driver writes what the device would play to a file, at the device's pace.
TEST_F(DesktopAudioDeviceTest, APlayedClipReachesTheDevice) {
    const std::filesystem::path output = folder / "out.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    ASSERT_TRUE(DesktopAudio::Start());
    ASSERT_TRUE(DesktopAudio::isRunning());
    const int frequency = DesktopAudio::frequency();
    ASSERT_GT(frequency, 0);

    Looping();
    Frames(1, 0.02f);
    DesktopAudio::Update();
    // Half a second of sound; the wait is bounded so that a stuck device fails, not hangs.
    const auto halfSecond = static_cast<std::uintmax_t>(frequency) * sizeof(float);  // 2 channels
    for (int i = 0; i < 1000 && std::filesystem::file_size(output) < halfSecond; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    DesktopAudio::Stop();
    EXPECT_FALSE(DesktopAudio::isRunning());

    std::ifstream in(output, std::ios::binary);
    std::vector<float> written(std::filesystem::file_size(output) / sizeof(float));
    in.read(reinterpret_cast<char*>(written.data()),
            static_cast<std::streamsize>(written.size() * sizeof(float)));
    ASSERT_GE(written.size() * sizeof(float), halfSecond);
    // The rising sine peaks at 0.5 on the left, the falling triangle at 0.4 on the right.
    EXPECT_NEAR(Peak(written, 0), 0.5f, 0.02f);
    EXPECT_NEAR(Peak(written, 1), 0.4f, 0.02f);
}

}  // namespace quill::platform::testing
