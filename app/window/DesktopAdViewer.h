#pragma once

#include "engine/core/Engine.h"

namespace engine {
class SimulatedAdNetwork;
}

namespace window {

// A desktop has no ad SDK: a video the game shows plays as the overlay's countdown. Once it has run
// its length the network pays; the close button or Escape ends it, paying nothing if early. The
// network raises both on its own thread.
class DesktopAdViewer final : public engine::EngineSystem {
public:
    DesktopAdViewer(engine::Engine& engine, engine::SimulatedAdNetwork& network);
    void beginFrame() override;

private:
    bool closeAsked() const;

    engine::Engine& engine_;
    engine::SimulatedAdNetwork& network_;
};

}  // namespace window
