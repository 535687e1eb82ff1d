/*
 * Checks the path of a design event through the CustomAnalytics wrapper: spaces in the name become
 * underscores, the name goes to the attached sink and its file, and a line goes to the log. The
 * wrapper is static and holds pointers to a sink and a log that it does not own, so each test must
 * take them back before they are destroyed. Failures in the sink must end as a log line and not
 * reach the caller. The last tests check how sessions hand over and withdraw their own sinks.
 */
#include "game/ads/CustomAnalytics.h"

#include "app/runner/GameSession.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsSink.h"
#include "tests/engine/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Expects one JSON object on each line and throws if a line is not JSON or has no "event". A file
// that cannot be opened gives an empty list, which then fails the comparison.
std::vector<std::string> eventsInFile(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("event"));
    return names;
}

// A sink in a fresh folder handed to the wrapper, and taken back after the test.
struct AttachedSink : ::testing::Test {
    engine::test::TempFolder folder;
    engine::Log log;
    // Declared after folder because it is built from folder.path().
    engine::AnalyticsSink sink{folder.path()};

    AttachedSink() { CustomAnalytics::attach(&sink, &log); }
    // The destructor body runs before the members are destroyed, so the wrapper lets go of the
    // sink and log while both still exist.
    ~AttachedSink() override { CustomAnalytics::detach(&sink); }
};

struct NameCase {
    const char* name;
    std::string given, sent;
};

class EventNames : public AttachedSink, public ::testing::WithParamInterface<NameCase> {};

// The same name is checked in the sink's memory, in its file and in the log, so a space replaced
// in only one of them would fail.
TEST_P(EventNames, SpacesBecomeUnderscores) {
    const NameCase& c = GetParam();
    CustomAnalytics::logDesignEvent(c.given);
    EXPECT_EQ(sink.events(), std::vector<std::string>{c.sent});
    EXPECT_EQ(eventsInFile(sink.file()), std::vector<std::string>{c.sent});
    EXPECT_TRUE(log.contains("Analytics: " + c.sent));
    EXPECT_FALSE(log.contains("Error in Analytics"));
}

// Each space is replaced on its own, with no trimming or merging: two spaces give two underscores.
// Other whitespace, such as a tab, is kept.
INSTANTIATE_TEST_SUITE_P(CustomAnalytics, EventNames,
                         ::testing::Values(NameCase{"Spaces", "User Failed 3", "User_Failed_3"},
                                           NameCase{"GameNamePassesUnchanged", "User_Completed_12",
                                                    "User_Completed_12"},
                                           NameCase{"OnlySpaces", "  ", "__"},
                                           NameCase{"TabsStay", "User\tStarted", "User\tStarted"}),
                         [](const auto& c) { return std::string(c.param.name); });

struct FailureCase {
    const char* name;
    // Prepares the sink before it is attached. It does nothing where the unwritable folder is
    // itself the failure.
    std::function<void(engine::AnalyticsSink&, const std::filesystem::path& folder)> breakIt;
    std::string logged;  // after "Analytics: Error in Analytics: "
};

class FailingSink : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailingSink, NeverReachesTheCallerAndLogsWhy) {
    const FailureCase& c = GetParam();
    engine::test::TempFolder folder;
    // The temporary stream closes at the end of this statement, so a regular file exists where the
    // sink's path needs a folder, and nothing can be created beneath it.
    std::ofstream(folder / "plain-file") << "not a folder";
    engine::Log log;
    engine::AnalyticsSink sink(folder / "plain-file" / "data");  // cannot be created: throws on record
    // The sink's folder is unwritable in the listener cases too, yet they expect the listener's
    // message, so listeners have to run before the sink tries to create its folder.
    c.breakIt(sink, folder.path());
    CustomAnalytics::attach(&sink, &log);
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("User Failed 3"));
    CustomAnalytics::detach(&sink);
    EXPECT_TRUE(log.contains("Analytics: Error in Analytics: " + c.logged))
        << testing::PrintToString(log.lines());
    EXPECT_FALSE(log.contains("Analytics: User_Failed_3")) << "the success line is not written";
}

INSTANTIATE_TEST_SUITE_P(
    CustomAnalytics, FailingSink,
    ::testing::Values(FailureCase{"UnwritableFile",
                                  [](engine::AnalyticsSink&, const std::filesystem::path&) {},
                                  "analytics: cannot create"},
                      FailureCase{"ListenerThrows",
                                  [](engine::AnalyticsSink& s, const std::filesystem::path&) {
                                      s.addListener([](const nlohmann::json&) {
                                          throw std::runtime_error("listener broke");
                                      });
                                  },
                                  "listener broke"},
                      FailureCase{"SomethingNotAnException",
                                  [](engine::AnalyticsSink& s, const std::filesystem::path&) {
                                      // An int is not a std::exception, so only a catch-all
                                      // handler can stop it, and with no message to read the log
                                      // says "unknown error".
                                      s.addListener([](const nlohmann::json&) { throw 42; });
                                  },
                                  "unknown error"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(CustomAnalytics, WithoutASinkTheEventIsOnlyLogged) {
    engine::Log log;
    CustomAnalytics::attach(nullptr, &log);
    CustomAnalytics::logDesignEvent("User Started 1");
    // Clears the wrapper's pointer to the local log before that log is destroyed. There is no sink
    // here to pass to detach.
    CustomAnalytics::attach(nullptr, nullptr);
    EXPECT_TRUE(log.contains("Analytics: User_Started_1"));
}

runner::SessionOptions sessionOptions(const engine::test::TempFolder& folder) {
    runner::SessionOptions options;
    options.contentRoot = std::string(PORTSIDE_SOURCE_DIR) + "/tests/fixtures/e2e";
    options.dataDir = folder.path();
    options.scriptProbe = true;  // the fixture scenes carry one
    return options;
}

TEST(CustomAnalytics, ASessionHandsOverItsSinkForItsLifetime) {
    // Lives outside the inner block so that the events file can still be read after the session
    // has ended.
    engine::test::TempFolder folder;
    {
        runner::GameSession session(sessionOptions(folder));
        std::string error;
        ASSERT_TRUE(session.start(error)) << error;
        {
            engine::test::TempFolder otherFolder;
            // Its construction and destruction must both leave the running session's sink
            // attached, which the event logged after this block proves.
            runner::GameSession bystander(sessionOptions(otherFolder));  // never started: takes nothing over
        }
        CustomAnalytics::logDesignEvent("User Started 2");
        EXPECT_EQ(session.analytics().events(), std::vector<std::string>{"User_Started_2"});
        EXPECT_TRUE(session.engine().log().contains("Analytics: User_Started_2"));
    }
    // The session is gone; its sink must not be reached any more.
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("User Started 3"));
    // Only the event logged during the session may be in the file; the later one must have gone
    // nowhere near it.
    EXPECT_EQ(eventsInFile(folder / engine::AnalyticsSink::kFileName),
              std::vector<std::string>{"User_Started_2"});
}

TEST(CustomAnalytics, AnEndingSessionLeavesALaterOnesSinkAttached) {
    engine::test::TempFolder firstFolder, secondFolder;
    std::string error;
    // Held by pointer so that it can be ended while the second session is still running.
    auto first = std::make_unique<runner::GameSession>(sessionOptions(firstFolder));
    ASSERT_TRUE(first->start(error)) << error;
    runner::GameSession second(sessionOptions(secondFolder));
    ASSERT_TRUE(second.start(error)) << error;
    // The second session's start replaced the attached sink, so the first one's end must withdraw
    // only its own and leave the newer one in place.
    first.reset();
    CustomAnalytics::logDesignEvent("User Completed 4");
    EXPECT_EQ(second.analytics().events(), std::vector<std::string>{"User_Completed_4"});
}

}  // namespace
