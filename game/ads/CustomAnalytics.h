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
};
