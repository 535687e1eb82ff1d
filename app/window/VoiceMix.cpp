/*
 * Adds clips, read at fractional positions, into an interleaved stereo buffer, with one map entry
 * per voice id. The setters change an entry's values; mix() moves the voices on and erases those
 * that have ended, after which a pause or a volume change for that id does nothing.
 */
#include "app/window/VoiceMix.h"

#include <algorithm>
#include <cmath>

namespace window {

namespace {
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void VoiceMix::play(engine::VoiceId id, std::shared_ptr<const ClipSamples> clip,
                    const engine::VoiceStart& start) {
    Voice v;
    v.clip = std::move(clip);
    // The gain starts at the volume, so a new voice does not glide in from 1.
    v.volume = v.gain = std::clamp(finiteOr(start.volume, 0.0f), 0.0f, 1.0f);
    v.pitch = std::max(finiteOr(start.pitch, 1.0f), 0.0f);
    v.loop = start.loop;
    if (v.clip) v.position = std::max(0.0, static_cast<double>(finiteOr(start.time, 0.0f)) * v.clip->rate);
    voices_[id] = std::move(v);
}

void VoiceMix::pause(engine::VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void VoiceMix::setVolume(engine::VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end())
        it->second.volume = std::clamp(finiteOr(volume, 0.0f), 0.0f, 1.0f);
}

void VoiceMix::setPitch(engine::VoiceId id, float pitch) {
    if (auto it = voices_.find(id); it != voices_.end())
        it->second.pitch = std::max(finiteOr(pitch, 1.0f), 0.0f);
}

void VoiceMix::mix(float* out, int frames) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (mixVoice(it->second, out, frames))
            ++it;
        else
            it = voices_.erase(it);
    }
}

bool VoiceMix::mixVoice(Voice& v, float* out, int frames) const {
    if (!v.clip || v.clip->samples.empty()) return false;
    if (v.paused || frames <= 0) return true;
    const std::vector<float>& s = v.clip->samples;
    const double length = static_cast<double>(s.size());
    // Clip samples per output frame: a 22050 Hz clip at pitch 2 into a 44100 Hz mix steps 2 *
    // 22050 / 44100 = 1.
    const double step = static_cast<double>(v.pitch) * v.clip->rate / rate_;
    const float glide = (v.volume - v.gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) return false;
            // Keeps the fraction, so the loop stays in step: with 100 samples, 100.5 becomes 0.5.
            v.position = std::fmod(v.position, length);
        }
        const auto at = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(at));
        // The last sample blends towards the first one in a loop, towards silence otherwise.
        const float next = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
        const float value = (s[at] + (next - s[at]) * frac) * (v.gain + glide * static_cast<float>(i));
        out[2 * i] += value;
        out[2 * i + 1] += value;
        v.position += step;
    }
    // The glide stops one step short of the volume, and the next buffer starts exactly on it. A
    // paused voice returns earlier, so its change glides after it resumes.
    v.gain = v.volume;
    return true;
}

}  // namespace window
