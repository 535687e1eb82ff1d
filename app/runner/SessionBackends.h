#pragma once

#include "app/runner/InputSource.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DeviceServices.h"

#include <memory>

namespace runner {

// What one session runs on, picked as one set by the program: where real time comes from, where
// sound goes, the ad network, what opens a web address and what rumbles after the session has
// recorded them, and where raw input comes from. Headless and window builds differ only here.
struct SessionBackends {
    std::unique_ptr<engine::Clock> clock;
    std::shared_ptr<engine::AudioBackend> audio;
    std::shared_ptr<engine::AdNetwork> ads;
    engine::DeviceServices::Opener opener;  // empty: addresses are only recorded
    engine::DeviceServices::Rumble rumble;  // empty: vibrations are only counted
    std::shared_ptr<InputSource> input;     // empty: input comes from scripts and tests

    // A fixed frame time, a recording audio backend, a paced simulated ad network, nothing opened.
    static SessionBackends headless(double frameTime);
};

}  // namespace runner
