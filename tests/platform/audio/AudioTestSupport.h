// Audio tests run on a fresh scene with the fixtures as the content folder, an empty clip
// cache, a mixer at its defaults and nothing recorded.
#pragma once

#include <filesystem>

#include "../engine/EngineTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/services/Content.h"
#include "platform/services/Recorder.h"

namespace quill::platform::testing {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot_ = Content::Root();
        Content::SetRoot(QUILL_TEST_FIXTURES);
        AudioClip::ClearCache();
        Recorder::Clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioClip::ClearCache();
        Content::SetRoot(previousRoot_);
    }

    static int LinesContaining(const std::string& text) {
        int count = 0;
        for (const auto& line : Log::Lines()) count += line.find(text) != std::string::npos;
        return count;
    }

private:
    std::filesystem::path previousRoot_;
};

}  // namespace quill::platform::testing
