#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
struct AudioClip;
}

namespace window {

// One clip as mono samples at a fixed rate, made once and shared by every voice that plays it:
// read from its WAV file below the content folder when it names one that SDL can read, else
// synthesised from the clip's waveform.
struct ClipSamples {
    int rate = 48000;
    std::vector<float> samples;

    static ClipSamples synthesise(const engine::AudioClip& clip, int rate);
    // False with a message when the file is missing or not a WAV file SDL reads.
    static bool load(const std::filesystem::path& file, int rate, ClipSamples& out, std::string& error);
};

}  // namespace window
