#include "engine/store/DataFolder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

namespace engine {
namespace {

DataFolder::Environment environment(std::map<std::string, std::string> values) {
    // Captures the map by copy because the returned function outlives the argument. A variable set
    // to nothing comes back as an empty string and an unset one as nullopt; the
    // empty_xdg_is_ignored case needs that difference.
    return [values](const char* name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

struct Lookup {
    const char* name;
    std::optional<std::filesystem::path> override;
    std::map<std::string, std::string> variables;
    std::filesystem::path expected;
};

const Lookup kLookups[] = {
    {"override_wins", "/games/data", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/games/data"},
    {"xdg_data_home", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/portside"},
    {"home", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/portside"},
    {"empty_xdg_is_ignored",
     std::nullopt,
     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
     "/home/p/.local/share/portside"},
    {"relative_xdg_is_ignored",
     std::nullopt,
     {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
     "/home/p/.local/share/portside"},
    {"empty_override_is_ignored", std::filesystem::path(), {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/portside"},
};

class DataFolderLookupTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(DataFolderLookupTest, FindsTheFolder) {
    EXPECT_EQ(DataFolder::locate(GetParam().override, environment(GetParam().variables)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lookups, DataFolderLookupTest, ::testing::ValuesIn(kLookups),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DataFolderTest, PrepareCreatesMissingFoldersForTheUserOnly) {
    test::TempFolder temp;
    auto folder =
        DataFolder::prepare(std::nullopt, environment({{"XDG_DATA_HOME", (temp / "xdg").string()}}));

    EXPECT_EQ(folder, temp / "xdg" / "portside");
    for (const auto& path : {folder, temp / "xdg"}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u) << path;
    }
    EXPECT_EQ(DataFolder::prepare(folder, environment({})), folder);  // already there: fine
}

TEST(DataFolderTest, AFolderUnderARegularFileIsAClearError) {
    test::TempFolder temp;
    { std::ofstream(temp / "file") << "x"; }
    try {
        // The parent is a regular file, so no folder can be made under it; the error has to name
        // the path that failed.
        DataFolder::prepare(temp / "file" / "portside", environment({}));
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("file/portside"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
