/*
 * Loads text or JSON from a content folder and refuses a path that leaves the folder, a file that
 * is not a regular one, and text that is too large, too deep or too full of values. readJson
 * chains readText and parseJson: the path is judged as text, then with its links followed, then
 * the file is opened and measured, and the text passes three checks before a tree is built from
 * it. A later step counts on the earlier ones, so their order matters. Nothing is kept between
 * calls.
 */
#include "engine/content/ContentFile.h"

#include "engine/content/FieldCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A first pass over the text that only counts values, so a file with too many is refused before
// any of it is built in memory. Syntax errors are left to the real parse, which words them.
class ValueCounter {
public:
    // The parser calls one of these handlers for each thing it meets, and a false result makes it
    // stop there.
    bool null() { return count(); }
    bool boolean(bool) { return count(); }
    bool number_integer(json::number_integer_t) { return count(); }
    bool number_unsigned(json::number_unsigned_t) { return count(); }
    bool number_float(json::number_float_t, const json::string_t&) { return count(); }
    bool string(json::string_t&) { return count(); }
    bool binary(json::binary_t&) { return count(); }
    bool start_object(std::size_t) { return count(); }
    // Keys and closing brackets are free, so {"a": [1, 2]} counts as four values: the object, the
    // array and two numbers.
    bool key(json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return count(); }
    bool end_array() { return true; }
    // Ends the pass without raising the count, so tooMany stays false and the text goes on to the
    // real parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool tooMany() const { return values_ > ContentFile::kMaxValues; }

private:
    // The value after the last allowed one still raises the count before the pass stops, so a
    // refused text ends at kMaxValues + 1, which is what tooMany looks for.
    bool count() { return ++values_ <= ContentFile::kMaxValues; }
    std::size_t values_ = 0;
};

// Compares whole path parts, not characters: with the folder /game/content, the path
// /game/content2/a.json is outside, although the text begins the same. Both paths must be resolved
// already, because ".." gets no special treatment here.
bool inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

// Opens without following a FIFO into a wait, then makes sure it is a regular file that fits.
bool readRegular(const fs::path& path, const std::string& label, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error =
            label + (errno == ENOENT ? ": no such file"
                                     : ": cannot be read (" + std::generic_category().message(errno) + ")");
        return false;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so type and size belong to the very file that is
    // read below.
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode)) {
        error = label + (S_ISDIR(info.st_mode) ? ": is a folder, not a file" : ": is not a regular file");
        ok = false;
    } else if (ok && static_cast<std::uintmax_t>(info.st_size) > ContentFile::kMaxBytes) {
        error = label + ": larger than 64 MB";
        ok = false;
    }
    if (ok) {
        // One byte more than the limit tells a file that grew while it was read.
        text.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t got = 0;
        // One read may deliver less than asked, so the loop goes on until the buffer is full or
        // the file ends. A 10-byte file gets an 11-byte buffer, stops with got at 10, and the
        // resize drops the spare byte.
        while (got < text.size()) {
            auto n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        if (got > ContentFile::kMaxBytes) {
            error = label + ": larger than 64 MB";
            ok = false;
        }
    } else if (error.empty()) {
        // Only a failed fstat gets here without a message of its own.
        error = label + ": cannot be read";
    }
    ::close(fd);
    return ok;
}

}  // namespace

// Works on the text alone, so a missing file has a label too. "a/./b.json" and "a/b.json" under
// one root give the same label, which DocumentCache uses as its key.
std::string ContentFile::label(const fs::path& root, std::string_view relative) {
    return (root / fs::path(std::string(relative))).lexically_normal().generic_string();
}

// Judges the spelling without touching the disk. An embedded zero byte is refused because open()
// would take the name as ending there. Whole parts are compared with "..", so "a..b" passes, while
// "a/../b" is refused even though it would end up inside.
bool ContentFile::safeRelative(std::string_view relative, std::string& why) {
    const fs::path p{std::string(relative)};
    if (relative.empty() || relative.find('\0') != std::string_view::npos) {
        why = "is not a file name";
        return false;
    }
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        why = "must be relative to the content folder";
        return false;
    }
    for (const auto& part : p) {
        if (part == "..") {
            why = "must stay inside the content folder";
            return false;
        }
    }
    return true;
}

bool ContentFile::staysInside(const fs::path& root, std::string_view relative, std::string& why) {
    if (!safeRelative(relative, why)) return false;
    std::error_code error;
    // The root is resolved as well, since it may itself be reached through a link and the two
    // paths would then not compare. The weak form accepts a last part that does not exist, which
    // leaves a missing file to readRegular and its clearer message.
    const auto folder = fs::weakly_canonical(root, error);
    const auto target =
        error ? fs::path() : fs::weakly_canonical(root / fs::path(std::string(relative)), error);
    if (error || !inside(target, folder)) {
        why = "leads out of the content folder through a link";
        return false;
    }
    return true;
}

bool ContentFile::readJson(const fs::path& root, std::string_view relative, json& out, std::string& error) {
    std::string text;
    return readText(root, relative, text, error) && parseJson(text, label(root, relative), out, error);
}

bool ContentFile::readText(const fs::path& root, std::string_view relative, std::string& text,
                           std::string& error) {
    const std::string name = label(root, relative);
    std::string why;
    if (!staysInside(root, relative, why)) {
        error = name + ": " + why;
        return false;
    }
    return readRegular(root / fs::path(std::string(relative)), name, text, error);
}

// On false `out` is as it was, since the assignment happens only after a complete parse.
bool ContentFile::parseJson(std::string_view text, const std::string& label, json& out, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = label + ": larger than 64 MB";
        return false;
    }
    std::size_t offset = 0;
    if (!FieldCodec::nestingWithin(text, kMaxDepth, offset)) {
        error = label + ": nested deeper than " + std::to_string(kMaxDepth) + " levels (at byte " +
                std::to_string(offset) + ")";
        return false;
    }
    ValueCounter counter;
    // The last argument lets the pass end after the first complete value. Text behind it is
    // neither counted nor refused here; json::parse below is strict and reports it. The result is
    // ignored because false can also mean a syntax error.
    json::sax_parse(text.begin(), text.end(), &counter, json::input_format_t::json, false);
    if (counter.tooMany()) {
        error = label + ": more than " + std::to_string(kMaxValues) + " values";
        return false;
    }
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // what() starts with "[json.exception.parse_error.101] "; the rest is the useful part.
        std::string_view what = e.what();
        const auto bracket = what.find("] ");
        if (bracket != std::string_view::npos) what.remove_prefix(bracket + 2);
        // The library quotes the token it stopped at, which may be a whole string of the file.
        constexpr std::size_t kMaxMessage = 200;
        error = label + ": " + std::string(what.substr(0, kMaxMessage)) +
                (what.size() > kMaxMessage ? "..." : "");
        return false;
    }
    return true;
}

}  // namespace engine
