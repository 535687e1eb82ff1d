/*
 * Keeps a record per voice and a log of calls in place of sound. Playing creates or refreshes a
 * record; the other calls change an existing one, and for an unknown voice they do nothing and log
 * nothing. A record outlives its stop until pruning drops it. Both stores are trimmed only on
 * reaching twice their kept size, which spreads the cost over many calls.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <iterator>

namespace engine {

void NullAudioBackend::play(VoiceId voice, const VoiceStart& start) {
    // Pruning comes before the record is fetched: one not yet marked as sounding could be erased,
    // leaving the reference below dangling.
    if (voices_.size() >= 2 * kKeptVoices) forgetSilentVoices();
    VoiceRecord& r = voices_[voice];
    r.clip = start.clip ? start.clip->name : std::string();
    r.label = start.label;
    r.volume = start.volume;
    r.pitch = start.pitch;
    r.loop = start.loop;
    r.sounding = true;
    r.paused = false;
    // Counts on when the same voice restarts, as its record is reused.
    ++r.starts;
    note("play", voice, fmt::format("{} volume={:.2f} time={:.2f}", r.clip, r.volume, start.time));
}

void NullAudioBackend::stop(VoiceId voice) {
    if (VoiceRecord* r = find(voice)) {
        r->sounding = false;
        r->paused = false;
        note("stop", voice);
    }
}

void NullAudioBackend::pause(VoiceId voice) {
    if (VoiceRecord* r = find(voice)) {
        r->paused = true;
        note("pause", voice);
    }
}

void NullAudioBackend::resume(VoiceId voice) {
    if (VoiceRecord* r = find(voice)) {
        r->paused = false;
        note("resume", voice);
    }
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    if (VoiceRecord* r = find(voice)) {
        r->volume = volume;
        note("volume", voice, fmt::format("{:.2f}", volume));
    }
}

void NullAudioBackend::setPitch(VoiceId voice, float pitch) {
    if (VoiceRecord* r = find(voice)) {
        r->pitch = pitch;
        note("pitch", voice, fmt::format("{:.2f}", pitch));
    }
}

const NullAudioBackend::VoiceRecord* NullAudioBackend::voice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

std::size_t NullAudioBackend::soundingCount() const {
    std::size_t n = 0;
    for (const auto& [id, r] : voices_) n += (r.sounding && !r.paused) ? 1 : 0;
    return n;
}

NullAudioBackend::VoiceRecord* NullAudioBackend::find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::note(const std::string& what, VoiceId voice, const std::string& detail) {
    // The parameter hides the member function of the same name, hence the explicit this. The label
    // comes from the record, so play fills it in before noting.
    const VoiceRecord* r = this->voice(voice);
    std::string line = fmt::format("{} {}", what, r ? r->label : std::to_string(voice));
    if (!detail.empty()) line += " " + detail;
    calls_.push_back(std::move(line));
    // Dropping a block at a time keeps noting cheap.
    if (calls_.size() >= 2 * kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls);
}

// The oldest voices that no longer sound, until no more than kKeptVoices are remembered.
void NullAudioBackend::forgetSilentVoices() {
    // The map is ordered by id, so the lowest ids go first. Sounding voices are passed over and
    // may keep the map above the limit: of 256 records with 200 sounding, the 56 silent ones go
    // and 200 remain.
    for (auto it = voices_.begin(); it != voices_.end() && voices_.size() > kKeptVoices;) {
        it = it->second.sounding ? std::next(it) : voices_.erase(it);
    }
}

}  // namespace engine
