/*
 * Writes and reads RGBA pictures as PNG through libpng's simplified API. A write checks the
 * picture and the target, fills a uniquely named temporary in the same folder, then renames it
 * over the target, so the target is either untouched or complete. The target is checked both
 * before the work and just before the rename. Failures come back as a false or empty result with a
 * message in `error`.
 */
#include "app/window/PngFile.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace window {

namespace {

// Closes the stream on early exits; write() releases it and closes it by hand to see the result.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// The pixel buffer must be exactly width * height * 4 bytes: a 2 by 3 picture needs 24. The sizes
// are widened before multiplying so that large ones do not overflow int.
bool PngFile::write(const std::filesystem::path& path, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "no picture to save";
        return false;
    }
    if (!replaceable(path, error)) return false;
    // A fresh name of our own: nothing already there (a link, a FIFO) is written through.
    std::string temp = path.string() + ".part-XXXXXX";
    // mkstemp replaces the X's in place, so temp holds the real name from here on, and it creates
    // the file readable by its owner only.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot write " + path.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    // Once fdopen succeeds the stream owns fd, and closing the stream closes both. Only when it
    // fails must fd be closed separately.
    File file(::fdopen(fd, "wb"));
    if (!file) {
        ::close(fd);
        ::unlink(temp.c_str());
        error = "cannot write " + path.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    ::fchmod(fd, 0644);  // a picture, not a secret: as a plain new file would be
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng the rows are tightly packed, which the size check above has
    // established.
    const bool written = png_image_write_to_stdio(&png, file.get(), 0, image.rgba.data(), 0, nullptr) != 0;
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here; the
    // result counts as much as the write's. release() keeps File from closing the stream again.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        error = "cannot write " + path.string() + ": " +
                (written ? std::generic_category().message(errno) : png.message);
        ::unlink(temp.c_str());
        return false;
    }
    // Looked at again just before: it may have been put there while the picture was written.
    if (!replaceable(path, error) || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (error.empty())
            error = "cannot write " + path.string() + ": " + std::generic_category().message(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool PngFile::replaceable(const std::filesystem::path& path, std::string& error) {
    struct stat info {};
    // lstat looks at a link itself, where stat would follow it and report the target. Only a
    // missing path counts as free; any other failure refuses the write.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        error = "cannot look at " + path.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    if (S_ISREG(info.st_mode)) return true;
    const char* kind = S_ISLNK(info.st_mode)                            ? "a link"
                       : S_ISFIFO(info.st_mode)                         ? "a FIFO"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                       : S_ISDIR(info.st_mode)                          ? "a folder"
                       : S_ISSOCK(info.st_mode)                         ? "a socket"
                                                                        : "not a regular file";
    error =
        path.string() + " is " + kind + "; a screenshot is written only to a new file or over a regular one";
    return false;
}

std::optional<Image> PngFile::read(const std::filesystem::path& path, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = "cannot read " + path.string() + ": " + png.message;
        return std::nullopt;
    }
    // The format is set before the buffer is sized, because PNG_IMAGE_SIZE depends on it: four
    // bytes a pixel here, whatever the file stores.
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
