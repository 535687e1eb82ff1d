#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (the ad network). runPending() runs, in posting
// order, what was posted before the call; work posted meanwhile waits for the next frame.
class MainLoopExecutor {
public:
    using Work = std::function<void()>;

    explicit MainLoopExecutor(Log& log);

    // Any thread.
    void post(Work work);
    // Main thread, once a frame. A piece of work that throws is logged and the rest still runs.
    void runPending();
    std::size_t pending() const;

private:
    Log& log_;
    mutable std::mutex mutex_;
    std::vector<Work> queue_;
};

}  // namespace engine
