#pragma once

#include <spdlog/spdlog.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The diagnostic log. Lines go to spdlog's console sink and to an in-memory capture of the most
// recent lines that tests and the headless runner read; listeners see each line as it is written
// (the runner's --events). The capture is bounded so a long session does not grow with its log.
class Log {
public:
    using Listener = std::function<void(const std::string& line)>;

    static constexpr std::size_t kKeptLines = 1024;

    explicit Log(bool toConsole = false);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    template <typename... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) {
        write(spdlog::level::info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void warn(fmt::format_string<Args...> format, Args&&... args) {
        write(spdlog::level::warn, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) {
        write(spdlog::level::err, fmt::format(format, std::forward<Args>(args)...));
    }

    // Never throws: bytes that are not UTF-8 become U+FFFD, and a listener's exception stops there.
    void write(spdlog::level::level_enum level, std::string line);

    // The last kKeptLines lines, oldest first.
    std::vector<std::string> lines() const;
    // Lines written since the start or clear() that are no longer kept.
    std::size_t dropped() const;
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear();

    void setConsole(bool on);
    void addListener(Listener listener);

private:
    std::shared_ptr<spdlog::logger> logger_;
    mutable std::mutex mutex_;  // other threads (the ad network) may log
    std::deque<std::string> captured_;
    std::size_t dropped_ = 0;
    std::vector<Listener> listeners_;
    bool toConsole_;
};

}  // namespace engine
