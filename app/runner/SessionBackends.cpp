/*
 * Assembles the backends for a session without a window, leaving opener, rumble and input empty.
 */
#include "app/runner/SessionBackends.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/services/SimulatedAdNetwork.h"

namespace runner {

SessionBackends SessionBackends::headless(double frameTime) {
    SessionBackends set;
    set.clock = std::make_unique<engine::ManualClock>(frameTime);
    set.audio = std::make_shared<engine::NullAudioBackend>();
    auto ads = std::make_shared<engine::SimulatedAdNetwork>();
    // Called through the concrete type, before ads is stored as a plain AdNetwork.
    ads->usePacedClock();
    set.ads = ads;
    return set;
}

}  // namespace runner
