/*
 * Keeps each logged line in memory and, while echo is on, also writes it to standard output.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace quill::platform {

namespace {
// Built on first use, so logging works even during static initialisation.
std::vector<std::string>& Captured() {
    static std::vector<std::string> lines;
    return lines;
}
bool echo = true;
}  // namespace

void Log::Write(std::string_view line) {
    Captured().emplace_back(line);
    if (echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

const std::vector<std::string>& Log::Lines() {
    return Captured();
}
void Log::Clear() {
    Captured().clear();
}
void Log::SetEcho(bool on) {
    echo = on;
}

}  // namespace quill::platform
