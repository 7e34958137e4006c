// The game-analytics service: progression and design events. Events sent before Initialize
// wait for it. The default backend keeps them as JSON lines in analytics.jsonl in the data
// folder and records each by id (kind "analytics").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quill::platform {

enum class ProgressionStatus { Start, Complete, Fail };
// The answers of iOS's tracking prompt.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class AnalyticsClient {
public:
    struct Event {
        enum class Kind { Progression, Design };
        Kind kind = Kind::Design;
        std::string id;
        ProgressionStatus status = ProgressionStatus::Start;  // progression events only
        int score = 0;                                        // progression events only
        std::optional<float> value;                           // design events only
    };

    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void Initialize() = 0;
        virtual void Send(const Event& event) = 0;
        // Only iOS asks the player; elsewhere the answer comes at once.
        virtual void RequestTrackingAuthorization(
            std::function<void(TrackingAuthorization)> listener) {
            listener(TrackingAuthorization::NotDetermined);
        }
    };

    static constexpr const char* fileName = "analytics.jsonl";

    static void Initialize();
    static bool IsInitialized();
    static void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener);
    static void ProgressionEvent(ProgressionStatus status, const std::string& id, int score);
    static void DesignEvent(const std::string& id);
    static void DesignEvent(const std::string& id, float value);

    // One line of analytics.jsonl: {"event":"progression","status":"Start","id":…,"score":…}
    // or {"event":"design","id":…[,"value":…]}.
    static std::string JsonLine(const Event& event);
    static const char* StatusName(ProgressionStatus status);

    // Null puts the default backend back.
    static void SetBackend(std::unique_ptr<Backend> backend);
    // App restart: not initialized, nothing waiting.
    static void Reset();
};

}  // namespace quill::platform
