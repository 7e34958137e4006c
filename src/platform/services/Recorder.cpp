/*
 * Keeps one process-wide list of requests in call order; backends append to it, and callers read
 * or count it. Entries() returns the live list, not a snapshot.
 */
#include "platform/services/Recorder.h"

namespace quill::platform {

namespace {
std::vector<Recorder::Entry>& entries() {
    static std::vector<Recorder::Entry> list;
    return list;
}
}  // namespace

void Recorder::Record(std::string_view kind, std::string_view value) {
    entries().push_back({std::string(kind), std::string(value)});
}

const std::vector<Recorder::Entry>& Recorder::Entries() {
    return entries();
}

int Recorder::Count(std::string_view kind, std::string_view text) {
    int count = 0;
    for (const Entry& entry : entries()) {
        // An empty text is found in every value, so the default argument counts the whole kind.
        if (entry.kind == kind && entry.value.find(text) != std::string::npos) ++count;
    }
    return count;
}

void Recorder::Clear() {
    entries().clear();
}

}  // namespace quill::platform
