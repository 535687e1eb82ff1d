/*
 * Stores each line in a bounded capture, then passes it to the console if enabled and to the
 * listeners. Text is first repaired to valid UTF-8, so all three receive the same bytes. One mutex
 * guards the capture, the dropped count and the listener list, and it is released before any
 * output happens.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at `i`, or 0 when the bytes there are not one.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    // Leads 0x80 to 0xC1 yield 0: they are continuation bytes, or could only start an overlong
    // form. 0xE2, for example, announces three bytes.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // In range, because length is at least 2 here and was checked against the end of the text.
    const unsigned char second = byte(i + 1);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// Lines carry game text; bytes that are not UTF-8 would break every reader that expects text.
std::string validUtf8(std::string line) {
    std::size_t i = 0;
    while (i < line.size() && sequenceAt(line, i) != 0) i += sequenceAt(line, i);
    // Text that is already valid goes back without being rebuilt.
    if (i == line.size()) return line;
    std::string out = line.substr(0, i);
    while (i < line.size()) {
        const std::size_t length = sequenceAt(line, i);
        if (length == 0) {
            out += kReplacement;
            // Advances a single byte, so decoding picks up again at the next valid lead: "a\xFFb"
            // becomes a, U+FFFD, b, and a three-byte sequence cut to two gives two replacements.
            ++i;
        } else {
            out.append(line, i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace

Log::Log(bool toConsole) : toConsole_(toConsole) {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger_ = std::make_shared<spdlog::logger>("portside", sink);
    logger_->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
}

Log::~Log() = default;

void Log::write(spdlog::level::level_enum level, std::string text) {
    const std::string line = validUtf8(std::move(text));
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(mutex_);
        captured_.push_back(line);
        // The 1025th line pushes out the oldest, which from then on only counts as dropped.
        if (captured_.size() > kKeptLines) {
            captured_.pop_front();
            ++dropped_;
        }
        // Copied so that listeners run without the lock; one that reads the log would otherwise
        // deadlock on the non-recursive mutex.
        listeners = listeners_;
    }
    // Logging is what code does when something went wrong; it must not go wrong itself.
    try {
        if (toConsole_) logger_->log(level, line);
    } catch (const std::exception&) {
    }
    for (auto& listener : listeners) {
        try {
            listener(line);
        } catch (const std::exception&) {
        }
    }
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(mutex_);
    return {captured_.begin(), captured_.end()};
}

std::size_t Log::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

bool Log::contains(std::string_view text) const {
    // Takes no lock of its own, since count() locks the same mutex.
    return count(text) > 0;
}

std::size_t Log::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts kept lines, not occurrences: a line holding the text twice counts once, and dropped
    // lines are not searched.
    return static_cast<std::size_t>(
        std::count_if(captured_.begin(), captured_.end(),
                      [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    captured_.clear();
    dropped_ = 0;
}

void Log::setConsole(bool on) {
    toConsole_ = on;
}

void Log::addListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listeners_.push_back(std::move(listener));
}

}  // namespace engine
