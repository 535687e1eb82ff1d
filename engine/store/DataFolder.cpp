/*
 * Picks the folder for the player's files and makes it on disk. The choice falls through a fixed
 * chain of override, XDG_DATA_HOME, HOME and the password database, and the first usable answer
 * wins. Variables are read through a function the caller passes in, so the chain can run on
 * made-up values. Creation climbs from the wanted folder to the nearest existing one, then makes
 * the missing folders from the top down; failures leave as exceptions.
 */
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr const char* kAppFolder = "portside";

// The XDG rules ignore unset, empty and relative values.
std::optional<std::filesystem::path> absoluteFrom(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::string> homeFromPasswd() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() returns -1 when the system states no limit, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives result 0 with a null pointer, so both are tested. The strings
    // of the entry live in the buffer and must be copied before it goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::nullopt;
    if (found->pw_dir == nullptr) return std::nullopt;
    return std::string(found->pw_dir);
}

void makeOne(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) return;
    // Saved first, since is_directory() may change errno. EEXIST on a folder means another process
    // made it after the search in create().
    int error = errno;
    if (error == EEXIST && std::filesystem::is_directory(folder)) return;
    throw std::filesystem::filesystem_error("cannot create folder", folder,
                                            std::error_code(error, std::generic_category()));
}

}  // namespace

DataFolder::Environment DataFolder::processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

std::filesystem::path DataFolder::locate(const std::optional<std::filesystem::path>& override,
                                         const Environment& environment) {
    // Taken as given, even when relative, unlike the environment values.
    if (override && !override->empty()) return *override;
    if (auto xdg = absoluteFrom(environment("XDG_DATA_HOME"))) return *xdg / kAppFolder;
    auto home = absoluteFrom(environment("HOME"));
    if (!home) home = absoluteFrom(homeFromPasswd());
    if (home) return *home / ".local" / "share" / kAppFolder;
    throw std::runtime_error("no data folder: pass --data-dir, or set XDG_DATA_HOME or HOME");
}

std::filesystem::path DataFolder::prepare(const std::optional<std::filesystem::path>& override,
                                          const Environment& environment) {
    auto folder = locate(override, environment);
    try {
        create(folder);
    } catch (const std::filesystem::filesystem_error& e) {
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 e.code().message());
    }
    return folder;
}

void DataFolder::create(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    auto start = folder.lexically_normal();
    if (!start.has_filename()) start = start.parent_path();  // "a/b/" names the folder "a/b"
    // With only /home/u present, /home/u/.local/share/portside collects portside, share, .local,
    // and the reversed loop makes .local first.
    for (auto path = start; !path.empty(); path = path.parent_path()) {
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) break;
        missing.push_back(path);
        // The root is its own parent, so without this the loop would not end.
        if (path == path.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) makeOne(*it);
    // Catches a plain file at the wanted path: it exists, so nothing was missing and nothing was
    // made.
    if (!std::filesystem::is_directory(folder)) {
        throw std::filesystem::filesystem_error("not a folder", folder,
                                                std::make_error_code(std::errc::not_a_directory));
    }
}

}  // namespace engine
