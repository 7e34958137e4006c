// A fresh data folder per test, removed afterwards; the log is cleared and kept quiet.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/Storage.h"

// The folder name joins suite, test and process id, so two test processes running the same test at
// once do not delete each other's files.
class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterised suites and tests carry '/' in their names, which would otherwise split the
        // name into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::temp_directory_path() /
                 ("quill-" + name + "-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left; a missing folder is
        // no error here.
        std::filesystem::remove_all(folder);
        quill::platform::Log::SetEcho(false);
        quill::platform::Log::Clear();
        // Comes after the log is cleared, so anything logged from here on belongs to the running
        // test.
        ASSERT_TRUE(quill::platform::Storage::SetDataFolder(folder));
    }

    void TearDown() override {
        std::filesystem::remove_all(folder);
        quill::platform::Log::Clear();
    }

    // Names directly in the data folder, sorted: shows stray temp files.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so comparisons need the sort.
        std::sort(names.begin(), names.end());
        return names;
    }

    static bool Logged(const std::string& text) {
        const auto& lines = quill::platform::Log::Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != line.npos; });
    }

    std::filesystem::path folder;
};
