#pragma once

#include <chrono>

namespace window {

// Keeps frames from running faster than the display refreshes, for drivers whose vsync does not
// wait (a virtual display, or vsync refused); with a waiting vsync it never sleeps.
class FramePacer {
public:
    explicit FramePacer(double hertz = 60.0);
    void setRate(double hertz);
    // Sleeps until one refresh interval has passed since the previous call.
    void wait();

private:
    std::chrono::steady_clock::duration interval_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace window
