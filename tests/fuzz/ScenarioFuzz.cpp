// A scenario file as the headless runner plays it against the bundled game: whatever the file
// holds, the run ends with an exit code of 0, 1 or 2.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "FuzzSupport.h"
#include "JsonMutator.h"
#include "platform/backend/headless/ScenarioRunner.h"

using namespace quill::fuzz;
using namespace quill::platform;

namespace {

// Scenarios that would play for long are left out, so that each input runs in well under a
// second: ten seconds of frames at most, and two restarts. A step whose count the runner cannot
// hold stays in: the runner must refuse it, and it ends the run.
constexpr double kMaxFrames = 600.0;
constexpr int kMaxRestarts = 2;
constexpr double kTooManyToHold = 2147483648.0;  // above the largest int

bool TooLong(std::string_view text) {
    const auto scenario = nlohmann::json::parse(text, nullptr, false);
    if (!scenario.is_object() || !scenario.contains("steps") || !scenario["steps"].is_array())
        return false;
    const auto dt = scenario.find("dt");
    const double step = dt != scenario.end() && dt->is_number() ? dt->get<double>() : 1.0 / 60.0;
    const auto number = [](const nlohmann::json& object, const char* key, double otherwise) {
        const auto found = object.find(key);
        return found != object.end() && found->is_number() ? found->get<double>() : otherwise;
    };
    double frames = 0.0;
    int restarts = 0;
    for (const auto& entry : scenario["steps"]) {
        if (!entry.is_object()) return false;
        const auto drag = entry.find("drag");
        const double counts[] = {
            number(entry, "frames", 0.0), number(entry, "wait", 0.0) / step,
            drag != entry.end() && drag->is_object() ? number(*drag, "seconds", 0.25) / step : 0.0};
        frames += 2.0;
        for (const double count : counts) {
            if (!(count < kTooManyToHold)) return false;
            frames += std::max(count, 0.0);
        }
        if (entry.contains("restartApp")) ++restarts;
        if (frames > kMaxFrames || restarts > kMaxRestarts) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    if (TooLong(text)) return -1;
    const auto file = Folder("scenario") / "scenario.json";
    WriteFile(file, text);
    HeadlessOptions options;
    options.content = std::string(QUILL_SOURCE_DIR) + "/content";
    options.dataDir = Folder("data").string();
    EchoLogWhenAsked();
    const int code = ScenarioRunner::Run(file.string(), options);
    if (code < 0 || code > 2) Fail("exit code " + std::to_string(code));
    EndInput();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    return quill::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}
