/*
 * Hands each shared text to the one current backend, which only records it until SetBackend plugs
 * in another.
 */
#include "platform/services/ShareSheet.h"

#include "platform/services/Recorder.h"

namespace quill::platform {

namespace {

class HeadlessShareSheet : public ShareSheet::Backend {
public:
    void Share(const std::string& text) override { Recorder::Record("share", text); }
};

// Returned by reference so that SetBackend can replace the backend in place; that assignment
// destroys the old one.
std::unique_ptr<ShareSheet::Backend>& current() {
    static std::unique_ptr<ShareSheet::Backend> backend = std::make_unique<HeadlessShareSheet>();
    return backend;
}

}  // namespace

void ShareSheet::Share(std::string_view text) {
    current()->Share(std::string(text));
}

void ShareSheet::SetBackend(std::unique_ptr<Backend> backend) {
    current() = backend ? std::move(backend) : std::make_unique<HeadlessShareSheet>();
}

}  // namespace quill::platform
