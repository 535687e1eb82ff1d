#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Where the player's files live: --data-dir when given, else the XDG data home, else
// ~/.local/share/portside. Folders we create are readable by the user only.
class DataFolder {
public:
    // Looks up an environment variable; tests pass their own.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static Environment processEnvironment();

    // Throws std::runtime_error when neither an override, XDG_DATA_HOME nor a home folder is known.
    static std::filesystem::path locate(const std::optional<std::filesystem::path>& override,
                                        const Environment& environment = processEnvironment());

    // locate() and create(); throws std::runtime_error naming the folder when it cannot be made.
    static std::filesystem::path prepare(const std::optional<std::filesystem::path>& override,
                                         const Environment& environment = processEnvironment());

    // Makes every missing folder on the way with mode 0700; existing ones are left as they are.
    // Throws std::filesystem::filesystem_error.
    static void create(const std::filesystem::path& folder);
};

}  // namespace engine
