#pragma once

#include "engine/render/SurfaceList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Which shadow casters the static shadow map holds and which are drawn over it each frame. A
// caster is still once it has stood in one place for kStillFrames frames (a vehicle moved by fixed
// physics steps stands still in some frames); the static map is drawn again from the still ones
// when its view moved, when one it holds moved or went, or when enough still ones wait outside it
// (at once when many do, else after a settling time), so a parked vehicle joins it.
class ShadowCasterCache {
public:
    static constexpr unsigned kManyWaiting =
        8;  // still casters outside the static map that redraw it at once
    static constexpr unsigned kSettleFrames = 30;  // frames after which any still caster joins it
    static constexpr unsigned kStillFrames = 10;

    // This frame's casters; `mapHolds`: the static map was drawn from this frame's view and kept.
    void split(const std::vector<Surface>& casters, bool mapHolds);
    // The static map must be drawn again, from staticCasters().
    bool redraw() const { return redraw_; }
    const std::vector<Surface>& staticCasters() const { return static_; }
    // What to draw over the static map this frame.
    const std::vector<Surface>& movingCasters() const { return moving_; }

private:
    static std::uint64_t keyOf(const Surface& s);

    std::unordered_map<std::uint64_t, unsigned> standing_, nextStanding_;  // frames in one place
    std::unordered_map<std::uint64_t, unsigned> held_;  // in the static map: frame last seen
    std::vector<std::uint64_t> keys_;
    std::vector<bool> still_;
    std::vector<Surface> static_, moving_;
    unsigned frame_ = 0, drawnAt_ = 0;
    bool redraw_ = false;
};

}  // namespace engine
