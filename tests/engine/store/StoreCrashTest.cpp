#include "engine/store/PersistentStore.h"

#include "LongMode.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

constexpr int kShortRounds = 60;
constexpr int kLongRounds = 200;
constexpr int kMaxDelayUs = 40000;
const std::array<std::string, 4> kKeys = {"XP", "Selected_level", "MusicValue", "name"};

// Plays frames forever: each frame writes every key, commits, then acknowledges the frame on the pipe.
[[noreturn]] void playFrames(const std::filesystem::path& file, int ackFd) {
    Log log;
    auto store = PersistentStore::open(file, log);
    for (int frame = store->getInt(kKeys[0]) + 1;; ++frame) {
        store->setInt(kKeys[0], frame);
        store->setInt(kKeys[1], frame);
        store->setFloat(kKeys[2], static_cast<float>(frame));
        store->setString(kKeys[3], std::to_string(frame));
        store->commit();
        if (::write(ackFd, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
}

int lastAcknowledged(int ackFd, int before) {
    int last = before;
    int frame = 0;
    while (::read(ackFd, &frame, sizeof frame) == sizeof frame) last = frame;
    return last;
}

TEST(StoreCrashTest, AKilledWriterLeavesAnIntactStoreWithEveryAcknowledgedWrite) {
    test::TempFolder folder;
    auto file = folder / "store.db";
    {
        Log log;
        PersistentStore::open(file, log);
    }

    const int rounds = test::longMode() ? kLongRounds : kShortRounds;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);
    int acknowledged = 0;
    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            playFrames(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Kill only once the writer is writing: on a loaded machine its start-up alone can outlast
        // the delay, and a kill before the first commit tests nothing.
        int first = 0;
        ASSERT_EQ(::read(pipeFds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first))
            << "round " << round;
        acknowledged = first;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own in round " << round;
        acknowledged = lastAcknowledged(pipeFds[0], acknowledged);
        ::close(pipeFds[0]);

        Log log;
        auto store = PersistentStore::open(file, log);
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0];
        int frame = store->getInt(kKeys[0], -1);
        // The kill may land after a commit but before its acknowledgement: at most one frame more.
        ASSERT_GE(frame, acknowledged) << "round " << round;
        ASSERT_LE(frame, acknowledged + 1) << "round " << round;
        // One frame's writes land together or not at all.
        EXPECT_EQ(store->getInt(kKeys[1], -1), frame) << "round " << round;
        EXPECT_EQ(store->getFloat(kKeys[2], -1.0f), static_cast<float>(frame)) << "round " << round;
        EXPECT_EQ(store->getString(kKeys[3], "none"), std::to_string(frame)) << "round " << round;
    }
}

}  // namespace
}  // namespace engine
