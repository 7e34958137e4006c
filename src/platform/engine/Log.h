// The engine log: every line goes to standard output exactly as logged, and is kept so that
// tests and scenario expectations can read what was logged.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace quill::platform {

class Log {
public:
    static void Write(std::string_view line);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(fmt::format(format, std::forward<Args>(args)...));
    }

    // Every line logged since the last Clear, oldest first.
    static const std::vector<std::string>& Lines();
    static void Clear();
    // Standard output echo; the runner keeps it on, unit tests may turn it off.
    static void SetEcho(bool echo);
};

}  // namespace quill::platform
