#pragma once

#include <string>

namespace engine {
class AnalyticsSink;
class Log;
}  // namespace engine

// The one door to analytics: normalises the event name, sends it, and never lets a failure reach
// the game.
class CustomAnalytics {
public:
    static void logDesignEvent(const std::string& eventName);

    // The session hands over its sink and log at start; without them events are only logged.
    static void attach(engine::AnalyticsSink* sink, engine::Log* log);
    // The session lets go at its end; a sink attached since by another session stays.
    static void detach(const engine::AnalyticsSink* sink);

private:
    static void reportFailure(const char* what) noexcept;

    static inline engine::AnalyticsSink* sink_ = nullptr;
    static inline engine::Log* log_ = nullptr;
};
