/*
 * Only the clock, audio and ads are filled; opener, rumble and input stay empty, so users of this
 * set must accept that.
 */
#include "app/runner/SessionBackends.h"

#include "engine/audio/NullAudioBackend.h"

namespace runner {

SessionBackends SessionBackends::headless(double frameTime) {
    SessionBackends set;
    set.clock = std::make_unique<engine::ManualClock>(frameTime);
    set.audio = std::make_shared<engine::NullAudioBackend>();
    set.ads = std::make_shared<engine::SimulatedAdNetwork>();
    return set;
}

}  // namespace runner
