#pragma once

#include "engine/core/Engine.h"

#include <optional>

namespace engine {
class SimulatedAdNetwork;
}

namespace window {

// A desktop has no ad SDK: a rewarded video the game shows plays as a short wait, then pays and
// closes, through the simulated network's own events (handed over from its worker thread).
class DesktopAdViewer final : public engine::EngineSystem {
public:
    static constexpr double kVideoSeconds = 1.5;

    DesktopAdViewer(engine::Engine& engine, engine::SimulatedAdNetwork& network);
    void beginFrame() override;

private:
    engine::Engine& engine_;
    engine::SimulatedAdNetwork& network_;
    std::optional<double> shownAt_;
};

}  // namespace window
