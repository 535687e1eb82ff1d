#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The only addresses the game hands to the browser: http or https, a host name or IPv4 address,
// an optional port, and a path, query and fragment made of ordinary URL characters and %XX escapes.
// No user info, no spaces, quotes, backslashes, control or shell characters, at most 2048 characters.
class WebAddress {
public:
    static constexpr std::size_t kMaxLength = 2048;

    // Why the address is refused, or nothing when it may be opened.
    static std::optional<std::string> refusal(std::string_view url);

    // The address made safe to quote in a log line: printable ASCII only, cut short.
    static std::string quoted(std::string_view url);
};

}  // namespace engine
