/*
 * Writes small pictures to disk and reads them back, then tries the cases that must fail. Failures
 * come back as false or an empty result, with the reason in error.
 */
#include "app/window/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Makes the folder if needed, but not the file, and returns the full path.
std::filesystem::path scratch(const char* name) {
    const auto dir = std::filesystem::path(PORTSIDE_BINARY_DIR) / "tests" / "window" / "scratch";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(PngFile, APictureComesBackAsItWasWritten) {
    window::Image image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < 6; ++i) {
        // i runs to 5, so v reaches 200 and fits a byte. All six pixels differ, and so do the
        // channels within each, so swapped rows, columns or channels would show.
        const auto v = static_cast<std::uint8_t>(40 * i);
        image.rgba.insert(image.rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 7, 255});
    }
    std::string error;
    const auto path = scratch("round.png");
    ASSERT_TRUE(window::PngFile::write(path, image, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    const std::optional<window::Image> back = window::PngFile::read(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, image.rgba);
}

TEST(PngFile, NothingIsWrittenForNoPictureOrAnUnwritableFolder) {
    std::string error;
    EXPECT_FALSE(window::PngFile::write(scratch("empty.png"), window::Image{}, error));
    EXPECT_FALSE(std::filesystem::exists(scratch("empty.png")));
    window::Image one{1, 1, {1, 2, 3, 255}};
    EXPECT_FALSE(window::PngFile::write("/nonexistent-folder/shot.png", one, error));
    // The message must name the path that could not be written.
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
    EXPECT_FALSE(window::PngFile::read(scratch("missing.png"), error));
}

}  // namespace
