// The preferences file as the game reads it at start: any prefs.json loads (a malformed one
// is kept aside), every key reads as the game reads it, and the file the game then writes
// loads back to the same values.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "JsonMutator.h"

using namespace quill::fuzz;
using quill::platform::Preferences;
using quill::platform::Storage;

namespace {

std::string Saved() {
    if (!Preferences::Save()) Fail("cannot save the preferences");
    const auto text = Storage::ReadAllText(Preferences::fileName);
    if (!text) Fail("no preferences file after saving");
    return *text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshApp();
    if (!Storage::WriteAllText(Preferences::fileName, AsText(data, size)))
        Fail("cannot write prefs.json");
    Preferences::Reset();

    // The keys the game reads, and any the file holds, read as each type.
    std::vector<std::string> keys = {"music", "sound", "haptics",  "quality",
                                     "lang",  "subs",  "gameTime", "resetCount"};
    const auto json = nlohmann::json::parse(AsText(data, size), nullptr, false);
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) keys.push_back(key);
    }
    for (const std::string& key : keys) {
        Preferences::GetInt(key);
        Preferences::GetFloat(key);
        Preferences::GetString(key);
        Preferences::GetJson(key);
    }

    const std::string written = Saved();
    const std::string bad = std::string(Preferences::fileName) + ".bad";
    Storage::Delete(bad);
    Preferences::Reset();
    if (Storage::Exists(bad)) Fail("the preferences the game wrote are malformed: " + written);
    if (Saved() != written) Fail("the preferences change when read back: " + written);
    EndInput();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    return quill::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}
