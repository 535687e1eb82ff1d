/*
 * Splits each frame's shadow casters between a kept depth map and what is drawn over it. Hashes
 * carry a caster's identity from one call to the next, so split() must run once a frame: its frame
 * counts are counts of calls.
 */
#include "engine/render/ShadowCasterCache.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::uint64_t ShadowCasterCache::keyOf(const Surface& s) {
    // FNV-1a over the placement and the mesh: the same caster in the same place keeps its key.
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(&s.instance.model, sizeof s.instance.model);
    mix(&s.mesh, sizeof s.mesh);
    return hash;
}

void ShadowCasterCache::split(const std::vector<Surface>& casters, bool mapHolds) {
    ++frame_;
    keys_.resize(casters.size());
    still_.resize(casters.size());
    nextStanding_.clear();
    std::size_t heldSeen = 0;
    unsigned waiting = 0;  // still, outside the static map
    for (std::size_t i = 0; i < casters.size(); ++i) {
        keys_[i] = keyOf(casters[i]);
        const auto before = standing_.find(keys_[i]);
        // The count comes from last frame's table, so two casters with one key don't count twice,
        // and a key missing for one frame starts again at 1.
        const unsigned frames = nextStanding_[keys_[i]] = before == standing_.end() ? 1 : before->second + 1;
        still_[i] = frames >= kStillFrames;
        if (const auto held = held_.find(keys_[i]); held != held_.end()) {
            // Counts a held key once even when casters share it, or duplicates could hide one that
            // went.
            if (held->second != frame_) ++heldSeen;
            held->second = frame_;
        } else if (still_[i]) {
            ++waiting;
        }
    }
    // Eight waiting casters sit out the 30 frames since the last redraw; a ninth forces it at
    // once.
    const bool settled = waiting > 0 && frame_ - drawnAt_ >= kSettleFrames;
    redraw_ = !mapHolds || heldSeen < held_.size() || waiting > kManyWaiting || settled;

    static_.clear();
    moving_.clear();
    if (redraw_) {
        held_.clear();
        drawnAt_ = frame_;
    }
    for (std::size_t i = 0; i < casters.size(); ++i) {
        if (redraw_ && still_[i]) {
            held_[keys_[i]] = frame_;
            static_.push_back(casters[i]);
        } else if (redraw_ || !held_.count(keys_[i])) {
            moving_.push_back(casters[i]);
        }
    }
    standing_.swap(nextStanding_);
}

}  // namespace engine
