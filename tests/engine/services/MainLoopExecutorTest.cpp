#include "engine/services/MainLoopExecutor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace engine {
namespace {

class MainLoopExecutorTest : public ::testing::Test {
protected:
    Log log_;
    MainLoopExecutor executor_{log_};
    std::vector<int> ran_;  // touched on this thread only
};

TEST_F(MainLoopExecutorTest, WorkFromAnotherThreadRunsOnTheNextCallInOrder) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            executor_.post([&, i] {
                ran_.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    poster.join();
    EXPECT_TRUE(ran_.empty());  // nothing runs until the main loop asks
    EXPECT_EQ(executor_.pending(), 100u);

    executor_.runPending();

    ASSERT_EQ(ran_.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran_[static_cast<std::size_t>(i)], i);
    for (auto id : ranOn) EXPECT_EQ(id, mainThread);
    EXPECT_EQ(executor_.pending(), 0u);
}

TEST_F(MainLoopExecutorTest, ManyPostersLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kEach = 500;
    int count = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) executor_.post([&] { ++count; });
        });
    }
    for (auto& poster : posters) poster.join();
    executor_.runPending();
    EXPECT_EQ(count, kThreads * kEach);
}

TEST_F(MainLoopExecutorTest, WorkPostedWhileRunningWaitsForTheNextCall) {
    executor_.post([&] {
        ran_.push_back(1);
        executor_.post([&] { ran_.push_back(3); });
    });
    executor_.post([&] { ran_.push_back(2); });

    executor_.runPending();
    EXPECT_EQ(ran_, (std::vector<int>{1, 2}));
    EXPECT_EQ(executor_.pending(), 1u);

    executor_.runPending();
    EXPECT_EQ(ran_, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainLoopExecutorTest, WorkThatThrowsIsLoggedAndTheRestRuns) {
    executor_.post([] { throw std::runtime_error("reward callback broke"); });
    executor_.post([&] { ran_.push_back(1); });
    executor_.runPending();
    EXPECT_EQ(ran_, std::vector<int>{1});
    EXPECT_EQ(log_.count("reward callback broke"), 1u);
}

}  // namespace
}  // namespace engine
