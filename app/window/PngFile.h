#pragma once

#include "app/window/Image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace window {

// PNG files through libpng: screenshots out, and in again for the tests that look at them.
class PngFile {
public:
    // Written through a temporary beside the target, so a failed write leaves no half file. Only a new
    // path or a regular file is written: a link, FIFO, device or folder there is refused and left.
    static bool write(const std::filesystem::path& path, const Image& image, std::string& error);
    // Nothing is at the path, or a regular file; else false with why.
    static bool replaceable(const std::filesystem::path& path, std::string& error);
    // Any PNG, as 8-bit RGBA.
    static std::optional<Image> read(const std::filesystem::path& path, std::string& error);
};

}  // namespace window
