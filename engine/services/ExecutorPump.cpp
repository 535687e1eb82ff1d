/*
 * Makes the pump a system the engine owns and calls in its main-loop slot, where each beginFrame()
 * runs the executor's pending work.
 */
#include "engine/services/ExecutorPump.h"

#include "engine/services/MainLoopExecutor.h"

namespace engine {

ExecutorPump& ExecutorPump::install(Engine& engine, MainLoopExecutor& executor) {
    auto pump = std::make_shared<ExecutorPump>(executor);
    engine.provide(pump);
    engine.addSystem(*pump, SystemSlot::MainLoopWork);
    return *pump;
}

void ExecutorPump::beginFrame() {
    executor_.runPending();
}

}  // namespace engine
