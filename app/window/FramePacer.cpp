#include "app/window/FramePacer.h"

#include <thread>

namespace window {

FramePacer::FramePacer(double hertz) : last_(std::chrono::steady_clock::now()) {
    setRate(hertz);
}

void FramePacer::setRate(double hertz) {
    if (!(hertz >= 1.0 && hertz <= 1000.0)) hertz = 60.0;
    interval_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / hertz));
}

void FramePacer::wait() {
    const auto due = last_ + interval_;
    auto now = std::chrono::steady_clock::now();
    if (now < due) {
        std::this_thread::sleep_until(due);
        now = due;
    }
    // A long frame is not made up for with short ones.
    last_ = now;
}

}  // namespace window
