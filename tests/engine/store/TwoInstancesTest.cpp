// Two instances of the game started together on a fresh data folder: both must end up on the one
// file, and no write either of them was told is saved may be missing.
#include "engine/store/PersistentStore.h"

#include "LongMode.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

namespace engine {
namespace {

constexpr int kShortTrials = 20;
constexpr int kLongTrials = 200;
constexpr int kFrames = 5;
constexpr int kFinalTries = 500;  // commits (a millisecond apart) an instance makes before it quits

struct Report {
    int persistent = 0;    // the store reached the file when it opened
    int acknowledged = 0;  // frames whose writes commit said were saved
    int inMemoryLines = 0;
};

std::string keyOf(int instance, int frame) {
    return "i" + std::to_string(instance) + "-f" + std::to_string(frame);
}

[[noreturn]] void playInstance(const std::filesystem::path& file, int instance, int goFd, int reportFd) {
    char go = 0;
    if (::read(goFd, &go, 1) != 1) _exit(3);
    Report report;
    {
        Log log;
        auto store = PersistentStore::open(file, log);
        report.persistent = store->persistent() ? 1 : 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            store->setInt(keyOf(instance, frame), frame);
            if (store->commit()) report.acknowledged = frame + 1;
        }
        for (int i = 0; i < kFinalTries && !store->commit(); ++i) ::usleep(1000);
        if (store->unsavedWrites() == 0) report.acknowledged = kFrames;
        report.inMemoryLines = static_cast<int>(log.count("in memory"));
    }
    if (::write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
    _exit(0);
}

// One trial; empty when it went right, else what went wrong.
std::string raceOnce() {
    test::TempFolder folder;
    auto file = folder / "data" / "portside" / "store.db";
    int go[2];
    int reports[2];
    if (::pipe(go) != 0 || ::pipe(reports) != 0) return "no pipe";
    std::array<pid_t, 2> children{};
    for (int instance = 0; instance < 2; ++instance) {
        children[instance] = ::fork();
        if (children[instance] < 0) return "no fork";
        if (children[instance] == 0) {
            ::close(go[1]);
            ::close(reports[0]);
            playInstance(file, instance, go[0], reports[1]);
        }
    }
    ::close(go[0]);
    ::close(reports[1]);
    if (::write(go[1], "gg", 2) != 2) return "cannot start the instances";
    ::close(go[1]);
    std::string problem;
    std::array<Report, 2> got{};
    for (int instance = 0; instance < 2; ++instance) {
        int status = 0;
        ::waitpid(children[instance], &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) problem += "an instance died; ";
    }
    // Reports arrive in the order the instances finished; each is matched by its keys below.
    for (auto& report : got) {
        if (::read(reports[0], &report, sizeof report) != sizeof report)
            problem += "an instance did not report; ";
    }
    ::close(reports[0]);
    if (!problem.empty()) return problem;

    Log log;
    auto store = PersistentStore::open(file, log);
    for (const auto& report : got) {
        if (report.persistent == 0 || report.inMemoryLines != 0)
            problem += "an instance ran in memory only; ";
        if (report.acknowledged != kFrames) problem += "an instance could not save in time; ";
    }
    for (int instance = 0; instance < 2; ++instance) {
        for (int frame = 0; frame < kFrames; ++frame) {
            if (store->getInt(keyOf(instance, frame), -1) != frame) {
                problem += "lost " + keyOf(instance, frame) + "; ";
            }
        }
    }
    return problem;
}

TEST(TwoInstancesTest, CreatingAFreshStoreTogetherLosesNoAcknowledgedWrite) {
    const int trials = test::longMode() ? kLongTrials : kShortTrials;
    int failed = 0;
    std::string first;
    for (int trial = 0; trial < trials; ++trial) {
        auto problem = raceOnce();
        if (problem.empty()) continue;
        if (failed++ == 0) first = "trial " + std::to_string(trial) + ": " + problem;
    }
    EXPECT_EQ(failed, 0) << failed << " of " << trials << " trials went wrong; the first: " << first;
}

}  // namespace
}  // namespace engine
