#pragma once

#include "engine/core/Engine.h"

namespace window {

// While this session's progress could not be loaded from the store (another program kept it
// locked), a line at the top of the screen says so, so the player does not take the defaults for
// lost progress and knows nothing they do now is kept.
class StoreNotice final : public engine::EngineSystem {
public:
    static constexpr const char* kText = "Progress could not be loaded and is not saved this session";

    explicit StoreNotice(engine::Engine& engine) : engine_(engine) {}

    void beginGui() override;

private:
    engine::Engine& engine_;
};

}  // namespace window
