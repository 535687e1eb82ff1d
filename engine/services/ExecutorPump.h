#pragma once

#include "engine/core/Engine.h"

namespace engine {

class MainLoopExecutor;

// Runs the work other threads handed to the main loop, at the start of the frame.
class ExecutorPump final : public EngineSystem {
public:
    explicit ExecutorPump(MainLoopExecutor& executor) : executor_(executor) {}
    // The engine owns it from here; the executor must live as long as the engine's services.
    static ExecutorPump& install(Engine& engine, MainLoopExecutor& executor);

    void beginFrame() override;

private:
    MainLoopExecutor& executor_;
};

}  // namespace engine
