/*
 * Collects work under a mutex and runs it in batches on the thread that calls runPending().
 */
#include "engine/services/MainLoopExecutor.h"

#include <exception>

namespace engine {

MainLoopExecutor::MainLoopExecutor(Log& log) : log_(log) {}

void MainLoopExecutor::post(Work work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainLoopExecutor::runPending() {
    std::vector<Work> batch;
    {
        // The lock covers the swap alone: work that calls post() while it runs would otherwise
        // block on the mutex this thread already holds.
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            log_.error("executor: posted work failed: {}", e.what());
        } catch (...) {
            log_.error("executor: posted work failed");
        }
    }
}

std::size_t MainLoopExecutor::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
