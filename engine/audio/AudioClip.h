#pragma once

#include "engine/core/AssetHandle.h"

#include <string>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

// A sound asset. Headless runs only need its length; the window build synthesises the tone (or
// plays `file` when set and readable).
struct AudioClip {
    static constexpr const char* kAssetType = "AudioClip";

    std::string name;
    float length = 1.0f;  // seconds at pitch 1
    std::string file;     // optional sound file below the content folder
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;  // Hz
    float amplitude = 0.5f;    // 0..1
    float attack = 0.01f;      // seconds of fade-in
    float release = 0.05f;     // seconds of fade-out

    // One synthesised sample at `seconds` into the clip, in [-1, 1]; 0 outside the clip.
    float sample(float seconds) const;
};

using AudioClipRef = AssetHandle<AudioClip>;

}  // namespace engine
