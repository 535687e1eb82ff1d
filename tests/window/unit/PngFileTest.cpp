/*
 * Writes small pictures through window::PngFile and checks the file on disk, the error text and
 * the picture read back. Two plain tests cover the round trip and the refusals for an empty
 * picture or a missing folder. A parameterised test then takes its cases from a table: each row
 * puts something at the target path, the test tries to write there, and it compares what is left
 * with what the row expects. Everything the tests create goes under a scratch folder in the build
 * tree.
 */
#include "app/window/PngFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Creates the folder but not the file, and never empties it, so files from earlier runs stay until
// a test removes them.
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
        // Runs 0, 40 up to 200, so it fits a byte and 255 - v stays positive. Every pixel differs,
        // so swapped rows, columns or channels would fail the comparison below.
        const auto v = static_cast<std::uint8_t>(40 * i);
        image.rgba.insert(image.rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 7, 255});
    }
    std::string error;
    const auto path = scratch("round.png");
    ASSERT_TRUE(window::PngFile::write(path, image, error)) << error;
    // A successful write must leave no .part file beside the picture.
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
    // The message has to carry the full path, not just a reason.
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
    EXPECT_FALSE(window::PngFile::read(scratch("missing.png"), error));
}

// What may already be at a screenshot's path: only nothing or a regular file is written; anything
// else is refused with why and left exactly as it was.
struct ShotTarget {
    // Used in the folder name and as the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<bool(const std::filesystem::path&)> make;  // false: this machine cannot make it
    std::filesystem::file_type left;                         // what is there afterwards
    // Expected in the error straight after the path and a space, as in "shot.png is a FIFO".
    const char* says;                                        // "" when the shot is written
};

const ShotTarget kShotTargets[] = {
    {"a_new_path", [](const auto&) { return true; }, std::filesystem::file_type::regular, ""},
    {"a_regular_file", [](const auto& p) { return static_cast<bool>(std::ofstream(p) << "old"); },
     std::filesystem::file_type::regular, ""},
    {"a_fifo", [](const auto& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, std::filesystem::file_type::fifo,
     "is a FIFO"},
    {"a_device", [](const auto& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0; },
     std::filesystem::file_type::character, "is a device"},
    {"a_link_to_a_file",
     [](const auto& p) {
         std::ofstream(p.string() + ".target") << "kept";
         // The link holds a bare file name, shot.png.target, which resolves against the link's own
         // folder.
         std::filesystem::create_symlink(p.filename().string() + ".target", p);
         return true;
     },
     std::filesystem::file_type::symlink, "is a link"},
    {"a_dangling_link",
     [](const auto& p) {
         // A check that follows links would find nothing here and take the path for a new one.
         std::filesystem::create_symlink("/nonexistent-portside-target", p);
         return true;
     },
     std::filesystem::file_type::symlink, "is a link"},
    {"a_folder", [](const auto& p) { return std::filesystem::create_directory(p); },
     std::filesystem::file_type::directory, "is a folder"},
};

class ScreenshotTarget : public ::testing::TestWithParam<ShotTarget> {};

TEST_P(ScreenshotTarget, OnlyANewPathOrARegularFileIsWritten) {
    const std::filesystem::path folder = scratch("targets").string() + "-" + GetParam().name;
    // A skipped or aborted run leaves its folder behind, and mkfifo, mknod and create_directory do
    // not succeed on a path that is already taken.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto path = folder / "shot.png";
    if (!GetParam().make(path)) GTEST_SKIP() << "cannot make " << GetParam().name << " here (needs root)";
    window::Image one{1, 1, {1, 2, 3, 255}};
    std::string error;
    const bool written = window::PngFile::write(path, one, error);
    const std::string says = GetParam().says;
    // symlink_status looks at the link itself; status would report the type of its target.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), GetParam().left);
    if (says.empty()) {
        EXPECT_TRUE(written) << error;
        EXPECT_TRUE(window::PngFile::read(path, error)) << error;
    } else {
        EXPECT_FALSE(written);
        EXPECT_NE(error.find(path.string() + " " + says), std::string::npos) << error;
    }
    // True only for a_link_to_a_file, the one row that makes a .target file.
    if (std::filesystem::exists(path.string() + ".target")) {
        std::ifstream in(path.string() + ".target");
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, "kept") << "written through the link";
    }
    // Holds for refused writes as well as successful ones.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Targets, ScreenshotTarget, ::testing::ValuesIn(kShotTargets),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
