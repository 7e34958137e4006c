/*
 * Checks that a link is a plain web link before the current backend gets to see it; a refused link
 * is logged and never reaches the backend. The headless backend records the link and reports
 * success.
 */
#include "platform/services/UrlOpener.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/services/Recorder.h"

namespace quill::platform {

namespace {

class HeadlessUrlOpener : public UrlOpener::Backend {
public:
    bool Open(const std::string& url) override {
        Recorder::Record("url", url);
        return true;
    }
};

std::unique_ptr<UrlOpener::Backend>& current() {
    static std::unique_ptr<UrlOpener::Backend> backend = std::make_unique<HeadlessUrlOpener>();
    return backend;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

}  // namespace

bool UrlOpener::IsWebLink(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsWebLink(url)) {
        Log::Info("UrlOpener: refused to open '{}': only http and https links are opened", url);
        return false;
    }
    return current()->Open(std::string(url));
}

void UrlOpener::SetBackend(std::unique_ptr<Backend> backend) {
    current() = backend ? std::move(backend) : std::make_unique<HeadlessUrlOpener>();
}

}  // namespace quill::platform
