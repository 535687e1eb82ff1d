/*
 * Cleans an event name and passes it to a sink and a log held as static pointers. attach sets both
 * and detach clears both; neither is owned, so a session has to detach before they are destroyed.
 */
#include "game/ads/CustomAnalytics.h"

#include "engine/core/Log.h"
#include "engine/services/AnalyticsSink.h"

#include <algorithm>
#include <exception>

void CustomAnalytics::logDesignEvent(const std::string& eventName) {
    try {
        std::string name = eventName;
        // Spaces become underscores: "Level 1 Start" is recorded as "Level_1_Start".
        std::replace(name.begin(), name.end(), ' ', '_');
        // The sink goes first, so if it throws, the log line below is skipped and only the warning
        // is written.
        if (sink_) sink_->record(name);
        if (log_) log_->info("Analytics: {}", name);
    } catch (const std::exception& e) {
        reportFailure(e.what());
    } catch (...) {
        reportFailure("unknown error");
    }
}

void CustomAnalytics::attach(engine::AnalyticsSink* sink, engine::Log* log) {
    sink_ = sink;
    log_ = log;
}

void CustomAnalytics::detach(const engine::AnalyticsSink* sink) {
    if (sink_ != sink) return;
    sink_ = nullptr;
    log_ = nullptr;
}

// Analytics never reaches the game: not even a failing log.
void CustomAnalytics::reportFailure(const char* what) noexcept {
    try {
        if (log_) log_->warn("Analytics: Error in Analytics: {}", what);
    } catch (...) {
    }
}
