/*
 * Decides whether a text is a plain http or https address and, if not, says why; an empty optional
 * means it passed. refusal() checks length and scheme, splits the remainder into authority and
 * rest, and has the helpers check host, port and path in that order, stopping at the first
 * refusal. Characters pass only if listed, so spaces, quotes and non-ASCII bytes are refused
 * unless percent-escaped after the host.
 */
#include "engine/services/WebAddress.h"

#include <cctype>

namespace engine {

namespace {

constexpr std::size_t kMaxHost = 253;
constexpr std::size_t kMaxLabel = 63;
constexpr std::size_t kQuotedLength = 80;

bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Path characters: unreserved ones plus the few delimiters ordinary pages use.
bool isPathChar(char c) {
    if (isAlnum(c)) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case '/':
        case ':':
        case '@':
        case '+':
        case ',':
        case '=':
            return true;
        default:
            return false;
    }
}

// A query or fragment also separates its parameters with & and may carry ? and /.
bool isQueryChar(char c) {
    return isPathChar(c) || c == '&' || c == '?';
}

// The prefix must be in lower case, since only the text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters: tolower() is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::optional<std::string> hostRefusal(std::string_view host) {
    if (host.empty()) return "no host";
    if (host.size() > kMaxHost) return "host name too long";
    std::size_t start = 0;
    // With <=, a trailing dot still yields one more, empty label: "a." has size 2, start becomes
    // 2, and the host is refused. For "a.b" start ends at 4, past the size of 3.
    while (start <= host.size()) {
        auto end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        auto label = host.substr(start, end - start);
        if (label.empty()) return "empty part in host name";
        if (label.size() > kMaxLabel) return "host name part too long";
        if (label.front() == '-' || label.back() == '-') return "host name part starts or ends with a dash";
        for (char c : label) {
            if (!isAlnum(c) && c != '-') return "character not allowed in host name";
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> portRefusal(std::string_view port) {
    // At most five digits keep the value within 99999, so the sum cannot overflow.
    if (port.empty() || port.size() > 5) return "bad port";
    long value = 0;
    for (char c : port) {
        if (!isDigit(c)) return "bad port";
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return "bad port";
    return std::nullopt;
}

std::optional<std::string> authorityRefusal(std::string_view authority) {
    // Text before an @ can look like the host while the real one follows it.
    if (authority.find('@') != std::string_view::npos) return "user info in address";
    auto colon = authority.find(':');
    if (colon == std::string_view::npos) return hostRefusal(authority);
    if (auto refused = hostRefusal(authority.substr(0, colon))) return refused;
    // Splitting at the first colon leaves any second one in the port, where it is refused as a
    // non-digit.
    return portRefusal(authority.substr(colon + 1));
}

// Path, then optional ?query, then optional #fragment.
std::optional<std::string> restRefusal(std::string_view rest) {
    bool inQuery = false;
    bool inFragment = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // The length test comes first, so an escape cut short, such as "%4" at the end, is
            // refused without reading past it.
            if (i + 2 >= rest.size() || !isHex(rest[i + 1]) || !isHex(rest[i + 2]))
                return "bad percent escape";
            i += 2;
            continue;
        }
        // Only the first # opens the fragment; a second falls through to the character test and is
        // refused, while a repeated ? passes there.
        if (c == '#' && !inFragment) {
            inFragment = true;
            continue;
        }
        if (c == '?' && !inQuery && !inFragment) {
            inQuery = true;
            continue;
        }
        bool allowed = (inQuery || inFragment) ? isQueryChar(c) : isPathChar(c);
        if (!allowed) return "character not allowed in address";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WebAddress::refusal(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxLength) return "address longer than 2048 characters";
    // The scheme test would refuse this as well; testing here gives the log its own reason.
    if (url.front() == '-') return "address starts with a dash";
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return "not an http or https address";
    }
    auto end = rest.find_first_of("/?#");
    auto authority = rest.substr(0, end);
    if (auto refused = authorityRefusal(authority)) return refused;
    // Nothing follows the authority, and substr() would throw on npos.
    if (end == std::string_view::npos) return std::nullopt;
    return restRefusal(rest.substr(end));
}

std::string WebAddress::quoted(std::string_view url) {
    std::string out = "\"";
    for (char c : url.substr(0, kQuotedLength)) {
        auto byte = static_cast<unsigned char>(c);
        // Control bytes, non-ASCII bytes, quotes and backslashes become ?, so the quoted text
        // stays on one log line and cannot end its quotes early.
        out += (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') ? c : '?';
    }
    if (url.size() > kQuotedLength) out += "...";
    return out + "\"";
}

}  // namespace engine
