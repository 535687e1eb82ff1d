#pragma once

#include <cstdint>
#include <iosfwd>

namespace runner {
class GameSession;
}

namespace autopilot {

// A long play by the autopilot, accelerated: every level of both modes in turn, again and again,
// until the simulated time is up, watching the process's peak memory. The peak at the end must be
// within kGrowth of the peak after the first level: nothing piles up from level to level.
class Soak {
public:
    static constexpr double kGrowth = 0.05;

    struct Outcome {
        std::int64_t levels = 0;
        std::int64_t failed = 0;
        double simulated = 0.0;           // game seconds
        std::int64_t peakAfterFirst = 0;  // kB
        std::int64_t peakAtEnd = 0;       // kB
        bool passed() const;
    };

    Soak(runner::GameSession& session, std::ostream& out) : session_(session), out_(out) {}

    Outcome run(double simulatedSeconds);

    // The process's peak resident memory so far, kB (0 where it cannot be read).
    static std::int64_t peakMemoryKb();

private:
    bool startLevel(std::int32_t mode, std::int32_t level);

    runner::GameSession& session_;
    std::ostream& out_;
};

}  // namespace autopilot
