#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace engine {

Log::Log(bool toConsole) : toConsole_(toConsole) {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger_ = std::make_shared<spdlog::logger>("portside", sink);
    logger_->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
}

Log::~Log() = default;

void Log::write(spdlog::level::level_enum level, std::string line) {
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(mutex_);
        captured_.push_back(line);
        listeners = listeners_;
    }
    if (toConsole_) logger_->log(level, line);
    for (auto& listener : listeners) listener(line);
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

std::size_t Log::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(captured_.begin(), captured_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    captured_.clear();
}

void Log::setConsole(bool on) { toConsole_ = on; }

void Log::addListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listeners_.push_back(std::move(listener));
}

}  // namespace engine
