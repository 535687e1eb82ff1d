#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Reading the content folder's files, which come from anyone who can edit them: every file the
// loaders read (build list, scenes, prefabs, assets) goes through the same checks, and every path
// written inside one stays inside the folder.
class ContentFile {
public:
    static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;
    static constexpr int kMaxDepth = 64;  // JSON nesting of arrays and objects
    // Values (numbers, strings, arrays, objects...) in one file: ten for each object a scene may
    // hold. Parsing stops at the limit, so a refused file never costs more memory than that.
    static constexpr std::size_t kMaxValues = 2'000'000;

    // Reads root/relative as JSON: the path must stay inside root (no "..", nothing absolute, no link
    // leading out), the file must be a regular file (a folder or FIFO is refused without waiting on
    // it) of at most kMaxBytes. False with one line naming the file.
    static bool readJson(const std::filesystem::path& root, std::string_view relative, nlohmann::json& out,
                         std::string& error);
    // readJson's path and file checks, giving the text unparsed.
    static bool readText(const std::filesystem::path& root, std::string_view relative, std::string& text,
                         std::string& error);
    // The size, nesting and value checks, then the parse; `label` names the text in messages.
    static bool parseJson(std::string_view text, const std::string& label, nlohmann::json& out,
                          std::string& error);

    // A path written in a content file: relative, without "..", and (when root is given and the
    // path leads through links) still inside root once links are followed. False with why.
    static bool safeRelative(std::string_view relative, std::string& why);
    static bool staysInside(const std::filesystem::path& root, std::string_view relative, std::string& why);

    // How messages name root/relative.
    static std::string label(const std::filesystem::path& root, std::string_view relative);
};

}  // namespace engine
