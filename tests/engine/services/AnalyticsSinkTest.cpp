#include "engine/services/AnalyticsSink.h"

#include "../store/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace engine {
namespace {

std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsSinkTest, AppendsEachEventAsOneJsonLine) {
    test::TempFolder folder;
    {
        AnalyticsSink sink(folder.path());
        sink.record("User_Started_1");
        sink.record("User_Completed_1", {{"xp", 500}, {"mode", 0}});
    }
    AnalyticsSink later(folder.path());
    later.record("User_Failed_2", {{"reason", "time \"up\"\n"}});

    auto lines = readLines(folder / AnalyticsSink::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "User_Started_1"}, {"params", nlohmann::json::object()}}));
    EXPECT_EQ(lines[1]["event"], "User_Completed_1");
    EXPECT_EQ(lines[1]["params"]["xp"], 500);
    EXPECT_EQ(lines[2]["params"]["reason"], "time \"up\"\n");
    EXPECT_EQ(later.events(), std::vector<std::string>{"User_Failed_2"});
}

TEST(AnalyticsSinkTest, KeepsNamesAndTellsListeners) {
    test::TempFolder folder;
    AnalyticsSink sink(folder.path());
    std::vector<nlohmann::json> heard;
    sink.addListener([&](const nlohmann::json& event) { heard.push_back(event); });
    sink.record("User_Started_3", {{"level", 3}});
    sink.record("User_Completed_3");
    EXPECT_EQ(sink.events(), (std::vector<std::string>{"User_Started_3", "User_Completed_3"}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0]["params"]["level"], 3);
}

TEST(AnalyticsSinkTest, InvalidUtf8InANameStillMakesValidJson) {
    test::TempFolder folder;
    AnalyticsSink sink(folder.path());
    sink.record("bad\xff name");
    auto lines = readLines(folder / AnalyticsSink::kFileName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]["event"].is_string());
}

TEST(AnalyticsSinkTest, CreatesItsFolderAndFileForTheUserOnly) {
    test::TempFolder folder;
    auto nested = folder / "data";
    AnalyticsSink sink(nested);
    sink.record("User_Started_1");
    struct stat info {};
    ASSERT_EQ(::stat(sink.file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(AnalyticsSinkTest, AFolderThatCannotBeWrittenThrowsOnRecord) {
    test::TempFolder folder;
    { std::ofstream(folder / "plain") << "x"; }
    AnalyticsSink sink(folder / "plain" / "portside");
    EXPECT_THROW(sink.record("User_Started_1"), AnalyticsError);
    EXPECT_EQ(sink.events(), std::vector<std::string>{"User_Started_1"});
}

TEST(AnalyticsSinkTest, AFolderInThePlaceOfTheFileThrowsOnRecord) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / AnalyticsSink::kFileName);
    AnalyticsSink sink(folder.path());
    EXPECT_THROW(sink.record("User_Started_1"), AnalyticsError);
}

}  // namespace
}  // namespace engine
