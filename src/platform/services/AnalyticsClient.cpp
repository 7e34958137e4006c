/*
 * Turns progression and design events into Event records and hands them to a replaceable backend,
 * holding them in a queue until Initialize has run. The public event calls go through Submit,
 * which either queues or sends depending on the initialized flag in the shared state. The default
 * backend appends each event as a JSON line to a local file. An app reset clears the flag and the
 * queue but keeps the backend.
 */
#include "platform/services/AnalyticsClient.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/services/Recorder.h"
#include "platform/services/Storage.h"

namespace quill::platform {

namespace {

// A handful of events per level: rewriting the whole file keeps every write atomic.
class LocalAnalytics : public AnalyticsClient::Backend {
public:
    void Initialize() override {}
    // A file that cannot be read counts as empty, so the first event creates it.
    void Send(const AnalyticsClient::Event& event) override {
        std::string text = Storage::ReadAllText(AnalyticsClient::fileName).value_or("");
        text += AnalyticsClient::JsonLine(event);
        text += '\n';
        Storage::WriteAllText(AnalyticsClient::fileName, text);
        Recorder::Record("analytics", event.id);
    }
};

struct State {
    std::unique_ptr<AnalyticsClient::Backend> backend = std::make_unique<LocalAnalytics>();
    bool initialized = false;
    std::vector<AnalyticsClient::Event> waiting;
};

State& state() {
    static State s;
    return s;
}

[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { AnalyticsClient::Reset(); });
    return true;
}();

// Before Initialize the event is moved into the queue; afterwards it reaches the backend within
// the call.
void Submit(AnalyticsClient::Event event) {
    if (!state().initialized) {
        state().waiting.push_back(std::move(event));
        return;
    }
    state().backend->Send(event);
}

}  // namespace

void AnalyticsClient::Initialize() {
    State& s = state();
    if (s.initialized) return;
    // The backend starts before the flag is set, so an event submitted from inside its Initialize
    // is queued and goes out with the others below.
    s.backend->Initialize();
    s.initialized = true;
    // The queue is moved to a local first. The flag is already true, so an event submitted during
    // Send goes straight to the backend and cannot alter the vector being walked. Events leave in
    // the order they arrived.
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (const Event& event : waiting) s.backend->Send(event);
}

void AnalyticsClient::RequestTrackingAuthorization(
    std::function<void(TrackingAuthorization)> listener) {
    // An empty listener is dropped here because the default backend calls it unchecked. No
    // Initialize is needed for this request.
    if (listener) state().backend->RequestTrackingAuthorization(std::move(listener));
}

bool AnalyticsClient::IsInitialized() {
    return state().initialized;
}

void AnalyticsClient::ProgressionEvent(ProgressionStatus status, const std::string& id, int score) {
    Submit({Event::Kind::Progression, id, status, score, std::nullopt});
}

void AnalyticsClient::DesignEvent(const std::string& id) {
    // Status and score are fillers; JsonLine leaves them out for design events.
    Submit({Event::Kind::Design, id, ProgressionStatus::Start, 0, std::nullopt});
}

void AnalyticsClient::DesignEvent(const std::string& id, float value) {
    Submit({Event::Kind::Design, id, ProgressionStatus::Start, 0, value});
}

const char* AnalyticsClient::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "";
}

std::string AnalyticsClient::JsonLine(const Event& event) {
    nlohmann::ordered_json line;
    if (event.kind == Event::Kind::Progression) {
        line["event"] = "progression";
        line["status"] = StatusName(event.status);
        line["id"] = event.id;
        line["score"] = event.score;
    } else {
        line["event"] = "design";
        line["id"] = event.id;
        // The key is left out when no value was given, so a value of 0 stays distinct from none.
        if (event.value) line["value"] = ShortestDouble(*event.value);
    }
    // A broken UTF-8 id must not lose the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsClient::SetBackend(std::unique_ptr<Backend> backend) {
    // The initialized flag is left alone, so install a backend before Initialize if it relies on
    // its own Initialize being called.
    state().backend = backend ? std::move(backend) : std::make_unique<LocalAnalytics>();
}

void AnalyticsClient::Reset() {
    state().initialized = false;
    state().waiting.clear();
}

}  // namespace quill::platform
