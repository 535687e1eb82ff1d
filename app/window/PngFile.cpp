/*
 * Saves and loads pictures as tightly packed 8-bit RGBA through libpng's simplified API. Writing
 * checks the picture, encodes it into a ".part" file and renames that over the target as the last
 * step, so the target's name never shows a partly encoded picture. Both directions report failure
 * through the error text and their return value.
 */
#include "app/window/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace window {

namespace {

// Closes the file on paths that leave early; the result of fclose is dropped here, so the writer
// closes by hand.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// The pixel buffer must match the size exactly: 2 by 3 pixels need 24 bytes. The product is taken
// in size_t so that large sides do not overflow int.
bool PngFile::write(const std::filesystem::path& path, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "no picture to save";
        return false;
    }
    std::filesystem::path temp = path;
    temp += ".part";
    File file(std::fopen(temp.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng work it out from the width and format, which fits rows without
    // padding.
    const bool written = png_image_write_to_stdio(&png, file.get(), 0, image.rgba.data(), 0, nullptr) != 0;
    // Buffered bytes may reach the disk only at the close, so its result counts as much as the
    // encoder's. release() keeps the deleter from closing the file a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        error = "cannot write " + path.string() + (written ? "" : std::string(": ") + png.message);
        std::filesystem::remove(temp);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp);
        return false;
    }
    return true;
}

std::optional<Image> PngFile::read(const std::filesystem::path& path, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = "cannot read " + path.string() + ": " + png.message;
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE is used, since the size depends on it; libpng
    // then converts whatever the file holds.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        error = "cannot read " + path.string() + ": " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace window
