#pragma once

#include "engine/services/AnalyticsError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Analytics events, one JSON object a line in <data folder>/analytics.jsonl:
//   {"event":"User_Started_3","params":{...}}
// The listeners (the runner's --events) see every event, also one whose line could not be written;
// in memory the sink keeps the recent events and how often each name was sent, so a long session
// does not grow with its events.
class AnalyticsSink {
public:
    using Listener = std::function<void(const nlohmann::json& event)>;

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kKeptEvents = 256;

    explicit AnalyticsSink(std::filesystem::path folder);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Throws AnalyticsError when the line cannot be written.
    void record(std::string_view name, const nlohmann::json& params = {});

    // Names of at least the last kKeptEvents events (all of them while there are fewer), oldest first.
    const std::vector<std::string>& events() const { return events_; }
    // How many events of that name were sent since the sink was made.
    std::size_t sent(std::string_view name) const;
    void addListener(Listener listener);
    const std::filesystem::path& file() const { return file_; }

private:
    void append(const std::string& line);
    void openFile();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    int fd_ = -1;
    std::vector<std::string> events_;
    std::map<std::string, std::size_t, std::less<>> sent_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
