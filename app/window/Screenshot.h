#pragma once

#include "app/window/Image.h"

#include <filesystem>
#include <string>

namespace window {

// What the current GL framebuffer shows, read back before the swap.
class Screenshot {
public:
    static Image capture(int width, int height);
    // shot-YYYYMMDD-HHMMSS.png in the folder, with -2, -3... when that name is taken.
    static std::filesystem::path freshName(const std::filesystem::path& folder);
};

}  // namespace window
