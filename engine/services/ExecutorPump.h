#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace engine {

class MainLoopExecutor;

// Runs the work other threads handed to the main loop, at the start of the frame.
class ExecutorPump final : public EngineSystem {
public:
    explicit ExecutorPump(MainLoopExecutor& executor) : executor_(executor) {}
    // The engine owns it from here; the executor must live as long as the engine's services.
    static ExecutorPump& install(Engine& engine, MainLoopExecutor& executor);

    // Runs just before the pending work: a source that hands work over at frame boundaries (the
    // paced ad network) does it here, so the work lands in this frame.
    void setBeforeRun(std::function<void()> feed) { beforeRun_ = std::move(feed); }

    void beginFrame() override;

private:
    MainLoopExecutor& executor_;
    std::function<void()> beforeRun_;
};

}  // namespace engine
