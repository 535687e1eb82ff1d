/*
 * Records an event in memory, tells the listeners, then appends it to the file as one JSON line.
 * The file is opened by the first append and stays open until the sink is destroyed. A failed open
 * or write throws out of record(), by which time the event is already counted and the listeners
 * have seen it.
 */
#include "engine/services/AnalyticsSink.h"

#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

AnalyticsSink::AnalyticsSink(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName) {}

AnalyticsSink::~AnalyticsSink() {
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsSink::record(std::string_view name, const nlohmann::json& params) {
    // Params left out are null and go out as an empty object.
    nlohmann::json event = {{"event", std::string(name)},
                            {"params", params.is_null() ? nlohmann::json::object() : params}};
    events_.emplace_back(name);
    // Dropping a block at a time keeps recording cheap.
    if (events_.size() >= 2 * kKeptEvents) events_.erase(events_.begin(), events_.begin() + kKeptEvents);
    auto count = sent_.find(name);
    // Only the first event of a name builds a string key; later ones are found by the view itself.
    if (count == sent_.end()) count = sent_.emplace(std::string(name), 0).first;
    ++count->second;
    for (auto& listener : listeners_) listener(event);
    // Odd bytes in a name must not cost the whole event.
    append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

std::size_t AnalyticsSink::sent(std::string_view name) const {
    auto count = sent_.find(name);
    return count == sent_.end() ? 0 : count->second;
}

void AnalyticsSink::addListener(Listener listener) {
    listeners_.push_back(std::move(listener));
}

void AnalyticsSink::openFile() {
    try {
        DataFolder::create(folder_);
    } catch (const std::filesystem::filesystem_error& e) {
        throw AnalyticsError("analytics: cannot create " + folder_.string() + ": " + e.code().message());
    }
    // O_NOFOLLOW makes the open fail when the file itself is a symbolic link; 0600 applies only
    // when the file is created.
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        throw AnalyticsError("analytics: cannot open " + file_.string() + ": " +
                             std::generic_category().message(errno));
}

// One write() per line: with O_APPEND a line never interleaves with another writer's.
void AnalyticsSink::append(const std::string& line) {
    // A failed open leaves fd_ negative, so the next event tries again.
    if (fd_ < 0) openFile();
    auto written = ::write(fd_, line.data(), line.size());
    // A short write counts as a failure too, though the bytes that got out stay in the file.
    if (written != static_cast<ssize_t>(line.size())) {
        auto reason = written < 0 ? std::generic_category().message(errno) : std::string("short write");
        throw AnalyticsError("analytics: cannot write " + file_.string() + ": " + reason);
    }
}

}  // namespace engine
